// An event raised once, on its object's first frame: lets a scene call a behaviour's method at start.
#pragma once

#include "engine/scene/Event.h"

namespace engine {

class FirstFrameEvent : public ComponentOf<FirstFrameEvent> {
public:
    static constexpr const char* kTypeName = "FirstFrameEvent";

    // Raised with the object as the control on the first frame it is active.
    Event onStart;

    void onFirstFrame() override { onStart.invoke(sceneObject()); }
    void remapReferences(const CopyMap& map) override { onStart.remapReferences(map); }
};

}  // namespace engine

// A button action that switches to a scene named in the scene layout.
#pragma once

#include <string>

#include "engine/core/Engine.h"

class SceneButton : public engine::ComponentOf<SceneButton> {
public:
    static constexpr const char* kTypeName = "SceneButton";

    std::string scene;  // the scene to switch to (scene setting)

    // Plays the click and switches to the scene at the end of the frame.
    void open();
};

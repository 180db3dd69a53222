// Buttons: a click event raised on release over the button, with a pressed look; the label is a child Text.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Control.h"

namespace engine {

class Button : public ComponentOf<Button, Control> {
public:
    static constexpr const char* kTypeName = "Button";

    // Raised with the button's object as the control.
    Event onClick;

    void remapReferences(const CopyMap& map) override { onClick.remapReferences(map); }

protected:
    // While pressed the object is drawn slightly smaller.
    void pressStarted() override;
    void pressEnded() override;
    void clicked() override;
};

}  // namespace engine

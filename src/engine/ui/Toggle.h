// Toggles: an on/off value flipped by a click or set from code, with a graphic shown while on.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Control.h"

namespace engine {

class Toggle : public ComponentOf<Toggle, Control> {
public:
    static constexpr const char* kTypeName = "Toggle";

    Handle<SceneObject> graphic;  // shown while on, hidden while off
    // Raised with the toggle's object as the control whenever the value changes, from code or from a click.
    Event onValueChanged;

    void remapReferences(const CopyMap& map) override {
        graphic = map(graphic);
        onValueChanged.remapReferences(map);
    }

    bool isOn() const { return isOn_; }
    // Sets the value; a change shows or hides the graphic and raises onValueChanged.
    void setIsOn(bool on);
    // Sets the value and the graphic without raising the event (the initial value of a scene file).
    void setIsOnWithoutNotify(bool on);

    // Shows the graphic for the value it starts with.
    void onCreated() override;

protected:
    // A click flips the value.
    void clicked() override;

private:
    void showGraphic() const;
    bool isOn_ = false;
};

}  // namespace engine

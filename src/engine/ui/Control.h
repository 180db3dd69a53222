// Base of the UI controls (buttons, toggles, input fields): the interactable flag, the press, the looks.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Focusable.h"

namespace engine {

// Takes the pointer steps of its object (and of children without a control of their own). A press
// starts while interactable; a release over the same control after such a press is a click. The object's
// graphic (its Image) is tinted darker while pressed and greyed while not interactable. The keyboard's focus can
// stand on it while interactable; Enter on it is a press and a release over it.
class Control : public Behaviour, public HitArea, public Focusable {
public:
    Control() = default;
    // A copy starts unpressed.
    Control(const Control& other) : Behaviour(other), HitArea(other), Focusable(other), interactable_(other.interactable_) {}

    // False: presses are ignored and the graphic is greyed.
    bool interactable() const { return interactable_; }
    // Turning it off ends a press in progress without a click.
    void setInteractable(bool on);
    // True between a press on it and the release.
    bool held() const { return held_; }

    bool wantsPointer() const override { return true; }
    void onEnabled() override;
    void onDisabled() override;
    void onPress(const PointerEvent& event) override;
    void onRelease(const PointerEvent& event) override;
    // Its rectangle: a control takes hits even without a graphic.
    std::optional<Rect> hitRect() const override;
    bool canFocus() const override { return interactable_ && isLive(); }
    std::optional<Rect> focusRect() const override { return hitRect(); }
    // A press started and ended over it at once: a click, as the pointer's would be.
    void activate() override;
    const HitArea* hitArea() const override { return this; }

protected:
    // A press on it began while interactable.
    virtual void pressStarted() {}
    // After every press, clicked or not.
    virtual void pressEnded() {}
    // A press on it was released over it.
    virtual void clicked() {}

private:
    void applyLook() const;
    void endPress();

    bool interactable_ = true;
    bool held_ = false;
};

}  // namespace engine

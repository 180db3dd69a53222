// Presses, clicks and the looks of UI controls.
#include "engine/ui/Control.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/LayoutBox.h"
#include "engine/ui/UiVisual.h"

namespace engine {
namespace {
constexpr Color kNormal{1, 1, 1, 1};
constexpr Color kPressed{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabled{0.6f, 0.6f, 0.6f, 0.6f};
}  // namespace

void Control::setInteractable(bool on) {
    interactable_ = on;
    if (!on) endPress();
    applyLook();
}

void Control::onEnabled() { applyLook(); }

void Control::onDisabled() { endPress(); }

void Control::onPress(const PointerEvent&) {
    if (!interactable_) return;
    held_ = true;
    applyLook();
    pressStarted();
}

void Control::onRelease(const PointerEvent&) {
    if (!held_) return;
    endPress();
    // The engine delivers the release to the pressed object wherever the pointer is; a click needs it here.
    if (Engine::current().hoveredObject() == sceneObject()) clicked();
}

void Control::activate() {
    if (!interactable_ || held_) return;
    pressStarted();
    pressEnded();
    clicked();
}

std::optional<Rect> Control::hitRect() const { return uiWorldRect(*sceneObject()); }

void Control::applyLook() const {
    if (auto* graphic = sceneObject()->get<UiVisual>()) graphic->stateTint = !interactable_ ? kDisabled : held_ ? kPressed : kNormal;
}

void Control::endPress() {
    if (!held_) return;
    held_ = false;
    applyLook();
    pressEnded();
}

}  // namespace engine

// Presses, clicks and the looks of UI controls.
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr Color kNormal{1, 1, 1, 1};
constexpr Color kPressed{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabled{0.6f, 0.6f, 0.6f, 0.6f};
}  // namespace

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) endPress();
    applyLook();
}

void Selectable::onEnable() { applyLook(); }

void Selectable::onDisable() { endPress(); }

void Selectable::onPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    held_ = true;
    applyLook();
    pressStarted();
}

void Selectable::onPointerUp(const PointerEvent&) {
    if (!held_) return;
    endPress();
    // The engine delivers the release to the pressed object wherever the pointer is; a click needs it here.
    if (Engine::current().hoveredObject() == gameObject()) clicked();
}

std::optional<Rect> Selectable::hitRect() const { return uiWorldRect(*gameObject()); }

void Selectable::applyLook() const {
    if (auto* graphic = gameObject()->get<Graphic>()) graphic->stateTint = !interactable_ ? kDisabled : held_ ? kPressed : kNormal;
}

void Selectable::endPress() {
    if (!held_) return;
    held_ = false;
    applyLook();
    pressEnded();
}

}  // namespace engine

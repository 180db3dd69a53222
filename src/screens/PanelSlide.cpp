// Panel slides on the engine's tweens.
#include "screens/PanelSlide.h"

#include "engine/ui/RectTransform.h"

namespace panels {

std::array<engine::Vec3, 4> cornersOf(const engine::GameObject* object) {
    const auto* rect = object ? object->get<engine::RectTransform>() : nullptr;
    return rect ? rect->localCorners() : std::array<engine::Vec3, 4>{};
}

float widthOf(const std::array<engine::Vec3, 4>& corners) { return corners[3].x - corners[0].x; }

void slide(engine::GameObject* panel, engine::Vec3 target, std::function<void()> done) {
    if (!panel) return;
    auto tween = engine::Engine::current().tweens().moveLocal(panel, target, kSlideSeconds).ease(engine::Ease::BounceOut);
    if (done) tween.onComplete(std::move(done));
}

void slideX(engine::GameObject* panel, float x, std::function<void()> done) {
    if (!panel) return;
    auto tween = engine::Engine::current().tweens().moveLocalX(panel, x, kSlideSeconds).ease(engine::Ease::BounceOut);
    if (done) tween.onComplete(std::move(done));
}

std::function<void()> snap(engine::GameObject* first, engine::Vec3 firstTarget, engine::GameObject* second, engine::Vec3 secondTarget) {
    return [a = engine::Handle<engine::GameObject>(first), firstTarget, b = engine::Handle<engine::GameObject>(second), secondTarget] {
        if (a) a->setLocalPosition(firstTarget);
        if (b) b->setLocalPosition(secondTarget);
    };
}

engine::Vec3 atX(const engine::GameObject* panel, float x) { return {x, panel ? panel->localPosition().y : 0, 0}; }

}  // namespace panels

// Panel slides on the engine's tweens.
#include "screens/PanelSlide.h"

#include "core/GameRun.h"
#include "engine/ui/LayoutBox.h"

namespace panels {

float stepOf(const engine::SceneObject* screen) { return screen && screen->parent() ? engine::rectSize(*screen->parent()).x : 0; }

float heightOf(const engine::SceneObject* screen) { return screen && screen->parent() ? engine::rectSize(*screen->parent()).y : 0; }

void slide(engine::SceneObject* panel, engine::Vec3 target, std::function<void()> done) {
    if (!panel) return;
    auto tween = engine::Engine::current().tweens().moveLocal(panel, target, kSlideSeconds).ease(engine::Ease::BounceOut);
    if (done) tween.onComplete(std::move(done));
}

void slideX(engine::SceneObject* panel, float x, std::function<void()> done) {
    if (!panel) return;
    auto tween = engine::Engine::current().tweens().moveLocalX(panel, x, kSlideSeconds).ease(engine::Ease::BounceOut);
    if (done) tween.onComplete(std::move(done));
}

bool change(const std::string& what, ScreenChanges::Screen arrives, Move first, Move second) {
    const ScreenChanges::Ticket ticket = GameRun::current().changes.begin(what, arrives);
    if (!ticket) return false;
    for (Move* m : {&first, &second}) {
        // Each tween's completion holds the change: it ends when both have run (or both tweens were stopped).
        auto done = [ticket, step = std::move(m->done)] {
            if (step) step();
        };
        if (m->xOnly)
            slideX(m->panel, m->target.x, std::move(done));
        else
            slide(m->panel, m->target, std::move(done));
    }
    return true;
}

std::function<void()> snap(engine::SceneObject* first, engine::Vec3 firstTarget, engine::SceneObject* second, engine::Vec3 secondTarget) {
    return [a = engine::Handle<engine::SceneObject>(first), firstTarget, b = engine::Handle<engine::SceneObject>(second), secondTarget] {
        if (a) a->setLocalPosition(firstTarget);
        if (b) b->setLocalPosition(secondTarget);
    };
}

engine::Vec3 atX(const engine::SceneObject* panel, float x) { return {x, panel ? panel->localPosition().y : 0, 0}; }

}  // namespace panels

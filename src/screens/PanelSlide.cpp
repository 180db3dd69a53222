// Panel slides on the engine's tweens.
#include "screens/PanelSlide.h"

#include "core/GameRun.h"
#include "engine/ui/LayoutBox.h"
#include "util/ShortFade.h"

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

namespace {
constexpr float kPanelFadeDepth = 0.5f;  // how dark the screen goes while a panel of a screen is put in its place

// A panel's move held while the screen dims: the panel may go meanwhile.
struct HeldMove {
    engine::Handle<engine::SceneObject> panel;
    engine::Vec3 target;
    bool xOnly = false;
    std::function<void()> done;
    explicit HeldMove(Move m) : panel(m.panel), target(m.target), xOnly(m.xOnly), done(std::move(m.done)) {}
    // Puts the panel on its target at once, then takes the step of its arrival.
    void arrive() const {
        if (engine::SceneObject* p = panel.get()) p->setLocalPosition(xOnly ? atX(p, target.x) : target);
        if (done) done();
    }
};

// The change as a short fade: both panels are put on their targets, and their steps run, while the screen is dark.
void fadeThrough(const ScreenChanges::Ticket& ticket, Move first, Move second) {
    auto atDark = [a = HeldMove(std::move(first)), b = HeldMove(std::move(second))] {
        a.arrive();
        b.arrive();
    };
    shortfade::run(1, std::move(atDark), [ticket] {});  // the change ends when the screen has cleared
}
}  // namespace

void movePanel(engine::SceneObject* panel, engine::Vec3 target, bool inWorld, float seconds, std::function<void()> done) {
    if (!panel) return;
    if (!GameRun::current().settings.reducedMotion()) {
        auto& tweens = engine::Engine::current().tweens();
        (inWorld ? tweens.moveWorld(panel, target, seconds) : tweens.moveLocal(panel, target, seconds)).onComplete(std::move(done));
        return;
    }
    shortfade::run(
        kPanelFadeDepth,
        [held = engine::Handle<engine::SceneObject>(panel), target, inWorld] {
            if (!held) return;
            if (inWorld)
                held->setWorldPosition(target);
            else
                held->setLocalPosition(target);
        },
        std::move(done));
}

bool change(const std::string& what, ScreenChanges::Screen arrives, Move first, Move second) {
    const ScreenChanges::Ticket ticket = GameRun::current().changes.begin(what, arrives);
    if (!ticket) return false;
    if (GameRun::current().settings.reducedMotion()) {
        fadeThrough(ticket, std::move(first), std::move(second));
        return true;
    }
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

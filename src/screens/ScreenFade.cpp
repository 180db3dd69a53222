// Screen fades on a black mask.
#include "screens/ScreenFade.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
}

void ScreenFade::OnUpdateTween(engine::Image* mask, float value) {
    if (mask) mask->color = {0, 0, 0, value};
}

// Shows the mask and tweens its alpha from one value to another, then calls done.
void ScreenFade::fade(engine::Image* mask, float from, float to, std::function<void()> done) {
    engine::SceneObject* o = mask->sceneObject();
    o->setActive(true);
    OnUpdateTween(mask, from);
    engine::Handle<engine::Image> m(mask);
    engine::Engine::current()
        .tweens()
        .value(o, from, to, kFadeSeconds)
        .ease(engine::Ease::ExpoOut)
        .onStep([m](float v) { OnUpdateTween(m.get(), v); })
        .onComplete(std::move(done));
}

void ScreenFade::fadeIn(engine::Image* mask, std::function<void()> done) {
    if (!mask || mask->sceneObject()->activeInTree()) return;  // an active mask: a fade is already under way
    fade(mask, 0, 1, std::move(done));
}

void ScreenFade::fadeOut(engine::Image* mask, std::function<void()> done) {
    if (mask) fade(mask, 1, 0, std::move(done));
}

void ScreenFade::hide(engine::Image* mask) {
    if (mask) mask->sceneObject()->setActive(false);
}

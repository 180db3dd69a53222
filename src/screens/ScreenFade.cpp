// Screen fades on a black mask.
#include "screens/ScreenFade.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
}

void ScreenFade::OnUpdateTween(engine::Image* mask, float value) {
    if (mask) mask->color = {0, 0, 0, value};
}

void ScreenFade::fadeIn(engine::Image* mask, std::function<void()> done) {
    if (!mask) return;
    engine::GameObject* o = mask->gameObject();
    if (o->activeInHierarchy()) return;  // a fade is already under way
    o->setActive(true);
    OnUpdateTween(mask, 0);
    engine::Handle<engine::Image> m(mask);
    engine::Engine::current()
        .tweens()
        .value(o, 0, 1, kFadeSeconds)
        .ease(engine::Ease::ExpoOut)
        .onUpdate([m](float v) { OnUpdateTween(m.get(), v); })
        .onComplete(std::move(done));
}

void ScreenFade::fadeOut(engine::Image* mask) {
    if (!mask) return;
    engine::GameObject* o = mask->gameObject();
    o->setActive(true);
    OnUpdateTween(mask, 1);
    engine::Handle<engine::Image> m(mask);
    engine::Handle<engine::GameObject> h(o);
    engine::Engine::current()
        .tweens()
        .value(o, 1, 0, kFadeSeconds)
        .ease(engine::Ease::ExpoOut)
        .onUpdate([m](float v) { OnUpdateTween(m.get(), v); })
        .onComplete([h] {
            if (h) h->setActive(false);
        });
}

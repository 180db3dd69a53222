// The short fade on a veil of its own.
#include "util/ShortFade.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBox.h"

namespace shortfade {
namespace {
using engine::Engine;
using engine::SceneObject;

// A persistent root where the main camera looks, with a canvas and a black image over the whole screen (and a screen
// past each edge) that takes no presses.
SceneObject* openVeil() {
    Engine& e = Engine::current();
    SceneObject* root = e.createPersistent(kVeilName);
    root->add<engine::Canvas>();
    if (const engine::Camera* camera = engine::Camera::primary()) {
        const engine::Vec3 at = camera->sceneObject()->worldPosition();
        root->setWorldPosition({at.x, at.y, root->worldPosition().z});
    }
    SceneObject* shade = e.create("shade", root);
    auto* box = shade->add<engine::LayoutBox>();
    box->anchorMin = {0, 0};
    box->anchorMax = {1, 1};
    box->sizeOffset = engine::Canvas::kDefaultReference * 2;
    auto* image = shade->add<engine::Image>();
    image->color = {0, 0, 0, 0};
    image->takesHits = false;
    return root;
}

// Tweens the veil's alpha from one value to another over half a fade, then calls done.
void tweenAlpha(SceneObject* veil, float from, float to, std::function<void()> done) {
    engine::Handle<engine::Image> image(veil->findChild("shade")->get<engine::Image>());
    Engine::current()
        .tweens()
        .value(veil, from, to, kHalfSeconds)
        .onStep([image](float a) {
            if (image) image->color.a = a;
        })
        .onComplete(std::move(done));
}
}  // namespace

void run(float depth, std::function<void()> darkest, std::function<void()> cleared) {
    if (!Engine::exists()) {
        if (darkest) darkest();
        if (cleared) cleared();
        return;
    }
    SceneObject* veil = openVeil();
    engine::Handle<SceneObject> handle(veil);
    tweenAlpha(veil, 0, depth, [handle, depth, darkest = std::move(darkest), cleared = std::move(cleared)]() mutable {
        if (darkest) darkest();
        if (!handle) return;
        tweenAlpha(handle.get(), depth, 0, [handle, cleared = std::move(cleared)] {
            Engine::current().destroy(handle.get());
            if (cleared) cleared();
        });
    });
}

}  // namespace shortfade

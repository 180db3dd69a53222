// Hit testing over the draw order.
#include "engine/render/HitTest.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"

namespace engine {
namespace {
bool takesHit(const GameObject& object, Vec2 world) {
    for (const auto& c : object.components()) {
        const auto* area = dynamic_cast<const HitArea*>(c.get());
        if (!area || !c->enabled()) continue;
        if (auto rect = area->hitRect(); rect && rect->contains(world)) return true;
    }
    return false;
}
}  // namespace

GameObject* hitTestWorld(const Engine& engine, Vec2 world) {
    GameObject* top = nullptr;
    forEachInDrawOrder(engine, [&](GameObject& o) {
        if (takesHit(o, world)) top = &o;
    });
    return top;
}

GameObject* hitTestScreen(const Engine& engine, Vec2 px) {
    GameObject* top = nullptr;
    forEachRootInDrawOrder(engine, [&](GameObject& root, const View& view) {
        const Vec3 w = view.toWorld(px);
        auto test = [&](GameObject& o) {
            if (takesHit(o, {w.x, w.y})) top = &o;
        };
        visitInDrawOrder(root, test);
    });
    return top;
}

void installHitTester(Engine& engine) {
    engine.setHitTester([&engine](Vec2 px) { return hitTestScreen(engine, px); });
}

}  // namespace engine

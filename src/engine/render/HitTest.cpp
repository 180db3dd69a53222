// Hit testing over the draw order.
#include "engine/render/HitTest.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"

namespace engine {
namespace {
// One enabled area containing the point is enough; a disabled component is passed over before its
// rectangle is asked for.
bool takesHit(const SceneObject& object, Vec2 world) {
    for (const auto& c : object.components()) {
        const HitArea* area = c->hitArea();
        if (!area || !c->enabled()) continue;
        if (auto rect = area->hitRect(); rect && rect->contains(world)) return true;
    }
    return false;
}
}  // namespace

SceneObject* hitTestWorld(const Engine& engine, Vec2 world) {
    SceneObject* top = nullptr;
    // Later objects are drawn over earlier ones, so each hit replaces the one before and the last
    // remains.
    forEachInDrawOrder(engine, [&](SceneObject& o) {
        if (takesHit(o, world)) top = &o;
    });
    return top;
}

SceneObject* hitTestScreen(const Engine& engine, Vec2 px) {
    SceneObject* top = nullptr;
    forEachRootInDrawOrder(engine, [&](SceneObject& root, const View& view) {
        // Converted anew for each root, since the same pixel can be a different world point
        // through another camera.
        const Vec3 w = view.toWorld(px);
        auto test = [&](SceneObject& o) {
            if (takesHit(o, {w.x, w.y})) top = &o;
        };
        visitInDrawOrder(root, test);
    });
    return top;
}

// The stored function refers to the engine itself, which must outlive it.
void installHitTester(Engine& engine) {
    engine.setHitTester([&engine](Vec2 px) { return hitTestScreen(engine, px); });
}

}  // namespace engine

// The focus's places: reachable focusables, reading order, the nearest one in a direction.
#include "engine/ui/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/DrawOrder.h"

namespace engine {
namespace {
Vec2 centreOf(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

bool inScope(SceneObject& object, const SceneObject* scope) {
    if (!scope || object.root()->persistent()) return true;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == scope) return true;
    return false;
}

// A focusable component's window rectangle through its root's view, when it is in the scope and a press at its centre,
// inside the window, would reach it.
std::optional<Rect> reachable(const Engine& engine, const Component& component, const View& view, const SceneObject* scope) {
    const auto* focusable = dynamic_cast<const Focusable*>(&component);
    if (!focusable || !component.enabled() || !focusable->canFocus() || !inScope(*component.sceneObject(), scope)) return std::nullopt;
    const auto world = focusable->focusRect();
    if (!world) return std::nullopt;
    const Rect screen = view.toScreen(*world);
    const Vec2 centre = centreOf(screen);
    // Off the window (a screen slid away) no pointer can press it.
    if (centre.x < 0 || centre.y < 0 || centre.x >= view.screen.x || centre.y >= view.screen.y) return std::nullopt;
    if (engine.pressTakerAt(centre) != component.sceneObject()) return std::nullopt;
    return screen;
}

// How far `to` lies from `from` for an arrow: along its direction and across it, or nothing when it lies not beyond.
std::optional<float> distanceFor(Key arrow, Vec2 from, Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float along = arrow == Key::Left ? -dx : arrow == Key::Right ? dx : arrow == Key::Up ? -dy : dy;
    const float across = arrow == Key::Left || arrow == Key::Right ? std::abs(dy) : std::abs(dx);
    if (along <= 0.5f) return std::nullopt;
    return along + 2 * across;
}
}  // namespace

std::vector<std::size_t> readingOrder(const std::vector<Rect>& rects) {
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return centreOf(rects[a]).y < centreOf(rects[b]).y; });
    // Rows from the top: a row takes the rectangles whose centre lies within its first one's height.
    for (std::size_t start = 0; start < order.size();) {
        const Rect& first = rects[order[start]];
        std::size_t end = start + 1;
        while (end < order.size() && centreOf(rects[order[end]]).y <= first.y + first.h) ++end;
        std::stable_sort(order.begin() + std::ptrdiff_t(start), order.begin() + std::ptrdiff_t(end),
                         [&](std::size_t a, std::size_t b) { return centreOf(rects[a]).x < centreOf(rects[b]).x; });
        start = end;
    }
    return order;
}

int nearestInDirection(const std::vector<Rect>& rects, const Rect& from, Key arrow) {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto d = distanceFor(arrow, centreOf(from), centreOf(rects[i]));
        if (d && (best < 0 || *d < bestDistance)) {
            best = int(i);
            bestDistance = *d;
        }
    }
    return best;
}

std::vector<FocusSpot> reachableSpots(const Engine& engine, const SceneObject* scope) {
    std::vector<FocusSpot> found;
    forEachRootInDrawOrder(engine, [&](SceneObject& root, const View& view) {
        auto visit = [&](SceneObject& object) {
            for (const auto& c : object.components())
                if (const auto screen = reachable(engine, *c, view, scope))
                    found.push_back({c.get(), dynamic_cast<Focusable*>(c.get()), *screen});
        };
        visitInDrawOrder(root, visit);
    });
    std::vector<Rect> rects;
    for (const auto& spot : found) rects.push_back(spot.screen);
    std::vector<FocusSpot> ordered;
    for (std::size_t i : readingOrder(rects)) ordered.push_back(found[i]);
    return ordered;
}

std::optional<Rect> reachableRect(const Engine& engine, const Component& component, const SceneObject* scope) {
    SceneObject* object = component.sceneObject();
    if (!object || !object->activeInTree()) return std::nullopt;
    std::optional<Rect> rect;
    forEachRootInDrawOrder(engine, [&](SceneObject& root, const View& view) {
        if (&root == object->root()) rect = reachable(engine, component, view, scope);
    });
    return rect;
}

}  // namespace engine

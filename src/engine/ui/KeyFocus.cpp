// The keyboard's focus: walking it, acting on it, drawing its ring.
#include "engine/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace engine {
namespace {
// Moves a keyboard focus over the controls a press would reach and draws a ring around it. Each
// frame pointer use hides the focus first, then the relevant keys go through take(), which shows
// it, activates its control or passes the key to walk(). Whether the focus still counts is worked
// out again in shown(), which both the ring and the published state ask.
constexpr Color kRingLight{1.f, 0.82f, 0.24f, 1.f};
constexpr Color kRingDark{0.09f, 0.07f, 0.16f, 0.9f};

bool walksOrActs(Key k) {
    return k == Key::Tab || k == Key::BackTab || k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down || k == Key::Enter;
}

// The four bands of a frame of thickness t around a window rectangle grown by `grow`, drawn in the context's world.
void frame(DrawContext& context, const Rect& px, float grow, float t, Color color) {
    const Rect r{px.x - grow, px.y - grow, px.w + 2 * grow, px.h + 2 * grow};
    const View& view = context.view();
    auto band = [&](float x, float y, float w, float h) {
        // Window y runs down while the filled rectangle starts at its lower-left corner, so the
        // band's bottom edge is converted.
        const Vec3 lowerLeft = view.toWorld({x, y + h});
        context.fillRect({lowerLeft.x, lowerLeft.y, w / view.pixelsPerUnit, h / view.pixelsPerUnit}, color);
    };
    band(r.x, r.y, r.w, t);
    band(r.x, r.y + r.h - t, r.w, t);
    // The side bands leave out the corners, which the translucent dark colour would otherwise
    // cover twice.
    band(r.x, r.y + t, t, r.h - 2 * t);
    band(r.x + r.w - t, r.y + t, t, r.h - 2 * t);
}
}  // namespace

void KeyFocus::onFirstFrame() {
    // The callback holds a handle, not this, so it can answer null once the component is gone.
    Handle<KeyFocus> self(this);
    Engine::current().publish("focus", [self]() -> nlohmann::json {
        const KeyFocus* focus = self.get();
        Component* shown = focus ? focus->shown() : nullptr;
        if (!shown) return nullptr;
        const Rect r = reachableRect(Engine::current(), *shown, focus->scope()).value_or(Rect{});
        return {{"name", shown->sceneObject()->name}, {"rect", {r.x, r.y, r.w, r.h}}};
    });
}

void KeyFocus::onFrame() {
    const Input& input = Engine::current().input();
    if (input.pointerWentDown() || input.pointerMoved()) visible_ = false;
    const std::vector<Key> keys = input.keysDown();
    for (Key k : keys)
        if (walksOrActs(k)) take(k);
}

void KeyFocus::take(Key key) {
    // Gathered anew for each key, since an earlier key in the same frame may have changed what can
    // be reached.
    const std::vector<FocusSpot> spots = reachableSpots(Engine::current(), scope());
    const auto at = std::find_if(spots.begin(), spots.end(), [&](const FocusSpot& s) { return s.component == focused_.get(); });
    // This key is spent on showing or replacing the focus; it neither moves it on nor activates.
    if (!visible_ || at == spots.end()) {
        focused_ = at != spots.end() ? at->component : spots.empty() ? nullptr : spots.front().component;
        visible_ = focused_.get() != nullptr;
        return;
    }
    if (key == Key::Enter) {
        if (!at->focusable->readsEnter()) at->focusable->activate();
        return;
    }
    walk(key, spots, std::size_t(at - spots.begin()));
}

void KeyFocus::walk(Key key, const std::vector<FocusSpot>& spots, std::size_t at) {
    const std::size_t n = spots.size();
    if (key == Key::Tab || key == Key::BackTab) {
        // Adding n before subtracting keeps the unsigned index from wrapping: from 0 of 4, BackTab
        // gives 3.
        focused_ = spots[key == Key::Tab ? (at + 1) % n : (at + n - 1) % n].component;
        return;
    }
    if (spots[at].focusable->takeArrow(key)) return;
    std::vector<Rect> rects;
    for (const auto& s : spots) rects.push_back(s.screen);
    if (const int next = nearestInDirection(rects, spots[at].screen, key); next >= 0) focused_ = spots[size_t(next)].component;
}

Component* KeyFocus::shown() const {
    Component* c = focused_.get();
    return visible_ && c && reachableRect(Engine::current(), *c, scope()) ? c : nullptr;
}

void KeyFocus::draw(DrawContext& context) const {
    Component* c = shown();
    if (!c) return;
    const Rect px = reachableRect(Engine::current(), *c, scope()).value_or(Rect{});
    const float t = std::max(2.f, std::round(context.view().screen.y / 320));
    // The dark ring must be drawn first. At a height of 1080, t is 3: dark covers 0 to 6 pixels
    // outside the rectangle, light 1.5 to 4.5 on top.
    frame(context, px, 2 * t, 2 * t, kRingDark);
    frame(context, px, 1.5f * t, t, kRingLight);
}

}  // namespace engine

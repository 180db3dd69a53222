// Finding the changed rectangles between two recorded frames.
#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kFringePx = 2;          // a linearly filtered edge, or a rounded coordinate, reaches this far past the rectangle
constexpr std::size_t kMaxRects = 4;  // beyond this, the rectangles are drawn as the one around them all

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Adds a rectangle, merging it with every one it overlaps (and those with each other, as they grow).
void add(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (auto it = rects.begin(); it != rects.end();) {
        if (SDL_HasIntersection(&*it, &r)) {
            r = unite(r, *it);
            rects.erase(it);
            it = rects.begin();
        } else {
            ++it;
        }
    }
    rects.push_back(r);
    if (rects.size() > kMaxRects) {
        SDL_Rect all = rects.front();
        for (const auto& x : rects) all = unite(all, x);
        rects.assign(1, all);
    }
}
}  // namespace

SDL_Rect boundsOf(const DrawCommand& c, SDL_Rect target) {
    if (c.kind == DrawCommand::Kind::Clear) return target;
    float left = c.dest.x, top = c.dest.y, right = c.dest.x + c.dest.w, bottom = c.dest.y + c.dest.h;
    if (c.kind == DrawCommand::Kind::Copy && c.degrees != 0) {
        // The corners turned about the centre; the rectangle around them.
        const float r = c.degrees * 3.14159265358979f / 180, cs = std::cos(r), sn = std::sin(r);
        const float cx = c.dest.x + c.centre.x, cy = c.dest.y + c.centre.y;
        left = top = INFINITY;
        right = bottom = -INFINITY;
        for (const float x : {c.dest.x, c.dest.x + c.dest.w})
            for (const float y : {c.dest.y, c.dest.y + c.dest.h}) {
                const float tx = cx + (x - cx) * cs - (y - cy) * sn, ty = cy + (x - cx) * sn + (y - cy) * cs;
                left = std::min(left, tx), right = std::max(right, tx), top = std::min(top, ty), bottom = std::max(bottom, ty);
            }
    }
    if (!(left < right && top < bottom)) return SDL_Rect{};             // empty, or not a number
    auto bounded = [](float v) { return std::clamp(v, -1e6f, 1e6f); };  // far outside any target, safe to make an int of
    const int x0 = int(std::floor(bounded(left))) - kFringePx, y0 = int(std::floor(bounded(top))) - kFringePx;
    const int x1 = int(std::ceil(bounded(right))) + kFringePx, y1 = int(std::ceil(bounded(bottom))) + kFringePx;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect clipped{};
    return SDL_IntersectRect(&r, &target, &clipped) ? clipped : SDL_Rect{};
}

std::vector<SDL_Rect> damagedRects(const DrawList& before, const DrawList& now, SDL_Rect target) {
    const auto& a = before.commands;
    const auto& b = now.commands;
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t head = 0, tail = 0;
    while (head < shorter && a[head] == b[head]) ++head;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    std::vector<SDL_Rect> rects;
    if (a.size() == b.size()) {
        // The same commands in the same places but some: a pixel neither the old nor the new one of a pair touches
        // is drawn the same.
        for (std::size_t i = head; i + tail < a.size(); ++i)
            if (!(a[i] == b[i])) {
                add(rects, boundsOf(a[i], target));
                add(rects, boundsOf(b[i], target));
            }
        return rects;
    }
    for (std::size_t i = head; i + tail < a.size(); ++i) add(rects, boundsOf(a[i], target));
    for (std::size_t i = head; i + tail < b.size(); ++i) add(rects, boundsOf(b[i], target));
    return rects;
}

}  // namespace engine

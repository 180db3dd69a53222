// Keeping the last frame in a target texture and redrawing only where the next one changes.
#include "engine/render/LayerCache.h"

#include <string>
#include <string_view>

#include "engine/render/Damage.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
// A change over more than this share of the window is drawn whole: clipping saves little, and costs the copy.
constexpr double kMostlyChanged = 0.6;

// Widened before multiplying, so the product is computed as a long rather than an int.
long area(const SDL_Rect& r) { return long(r.w) * r.h; }
}  // namespace

// With a null renderer, or one whose info cannot be read, windowKeeps_ stays false and frames go
// through the texture.
LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    windowKeeps_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

void LayerCache::draw(const DrawList& frame, Vec2 sizePx) {
    const SDL_Rect target{0, 0, int(sizePx.x), int(sizePx.y)};
    // Kept pixels of another size cannot be patched, so the next update draws the whole frame.
    if (sizePx.x != keptSize_.x || sizePx.y != keptSize_.y) kept_ = DrawList{};
    keptSize_ = sizePx;
    const bool opaque = !frame.commands.empty() && frame.commands.front().kind == DrawCommand::Kind::Clear;
    SDL_Texture* window = SDL_GetRenderTarget(renderer_);
    // Only when the window itself is the current target; a caller's own target texture takes the
    // path below.
    if (opaque && windowKeeps_ && !window) return update(frame, target);
    if (!opaque || !ready(sizePx) || SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        // One failure turns the texture off for the life of this object, so the warning is logged
        // once. A frame without a leading clear does not count as a failure.
        if (opaque && !unsupported_) {
            log::warn(std::string("the frame texture cannot be drawn into (") + SDL_GetError() + "); frames are drawn whole");
            unsupported_ = true;
        }
        // This frame bypasses the texture, so it must not serve as the base for the next
        // comparison.
        kept_ = DrawList{};
        drawWhole(frame, target);
        return;
    }
    update(frame, target);
    // The caller's target has to be back before the copy, which would otherwise go into the layer
    // texture itself.
    SDL_SetRenderTarget(renderer_, window);
    SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
}

void LayerCache::update(const DrawList& frame, SDL_Rect target) {
    if (kept_.commands.empty())
        drawWhole(frame, target);
    else
        drawChanges(frame, target);
    // Replaced only after drawing, because drawChanges compares the new frame with the old one.
    kept_ = frame;
}

void LayerCache::drawChanges(const DrawList& frame, SDL_Rect target) {
    const auto rects = damagedRects(kept_, frame, target);
    long changed = 0;
    for (const auto& r : rects) changed += area(r);
    // At 800 x 600 the limit is 288000 of 480000 pixels: rectangles adding up to 300000 lead to a
    // whole redraw, 200000 to clipped ones. No rectangles at all draw nothing and report 0.
    if (double(changed) > kMostlyChanged * double(area(target))) return drawWhole(frame, target);
    for (const auto& r : rects) frame.drawInside(renderer_, r, target);
    redrawn_ = changed;
}

void LayerCache::drawWhole(const DrawList& frame, SDL_Rect target) {
    frame.draw(renderer_, frame.firstShown(target), frame.commands.size());
    redrawn_ = area(target);
}

// Remakes the texture when the size changes; draw() has by then emptied kept_, so the new texture
// first receives a whole frame.
bool LayerCache::ready(Vec2 sizePx) {
    if (unsupported_) return false;
    if (texture_ && sizePx.x == textureSize_.x && sizePx.y == textureSize_.y) return true;
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, int(sizePx.x), int(sizePx.y)));
    textureSize_ = sizePx;
    if (!texture_) return false;
    ++made_;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);    // the frame starts with a clear: opaque
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);  // copied pixel for pixel: no filter to run
    return true;
}

}  // namespace engine

// Baking turned, tinted and faded copies into textures of their own on the software renderer.
#include "engine/render/CopyBakes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/render/TextureSerial.h"

namespace engine {
namespace {
constexpr float kLargestBake = 0.25f;  // no bake covers more of the window than this: memory for little gain
constexpr float kTurnFringePx = 2;     // the filtered edge SDL's rotation may draw past the turned corners
// Frames a copy must be drawn the same in a row before it is baked. A turned or faded one waits long: what turns or
// fades often does so again (a pulse, a slow fade), and is drawn as it is rather than baked again and again. One only
// tinted (a picture drawn in a colour, a pressed control's label) waits a frame, so that a screen sliding in is drawn
// from bakes nearly all the way.
constexpr long kTurnedOrFadedHold = 30;
constexpr long kTintedHold = 2;

bool drawnSlowly(const DrawCommand& c) {
    const bool plainColour = c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
    return c.kind == DrawCommand::Kind::Copy && (c.degrees != 0 || c.flip != SDL_FLIP_NONE || !plainColour);
}

// Where a w x h copy turned clockwise by `degrees` about `centre` draws, from the copy's top left corner, in whole
// pixels with the fringe.
SDL_FRect turnedArea(float w, float h, float degrees, SDL_FPoint centre) {
    const double a = degrees * std::numbers::pi / 180, cosA = std::cos(a), sinA = std::sin(a);
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const auto [x, y] : {SDL_FPoint{0, 0}, SDL_FPoint{w, 0}, SDL_FPoint{0, h}, SDL_FPoint{w, h}}) {
        const double dx = x - centre.x, dy = y - centre.y;
        const double tx = centre.x + dx * cosA - dy * sinA, ty = centre.y + dx * sinA + dy * cosA;
        left = std::min(left, tx), right = std::max(right, tx), top = std::min(top, ty), bottom = std::max(bottom, ty);
    }
    const float x = float(std::floor(left)) - kTurnFringePx, y = float(std::floor(top)) - kTurnFringePx;
    return {x, y, float(std::ceil(right)) + kTurnFringePx - x, float(std::ceil(bottom)) + kTurnFringePx - y};
}
}  // namespace

CopyBakes::CopyBakes(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software") renderer_ = renderer;
}

void CopyBakes::apply(DrawList& frame) {
    if (!renderer_) return;
    ++frame_;
    for (DrawCommand& c : frame.commands) {
        if (!drawnSlowly(c)) continue;
        if (const Bake* bake = bakeFor(c)) {
            DrawCommand plain;
            plain.texture = bake->texture.get();
            plain.textureSerial = serialOf(plain.texture);
            plain.dest = {c.dest.x + bake->area.x, c.dest.y + bake->area.y, bake->area.w, bake->area.h};
            plain.color = {255, 255, 255, 255};  // already coloured and faded
            c = plain;
        }
    }
    std::erase_if(bakes_, [this](const auto& b) { return b.second.lastFrame < frame_ - 1; });
    std::erase_if(seen_, [this](const auto& s) { return s.second.last < frame_; });  // a break ends its run
}

CopyBakes::Key CopyBakes::keyOf(const DrawCommand& c) {
    const auto color = std::uint32_t(c.color.r) << 24 | std::uint32_t(c.color.g) << 16 | std::uint32_t(c.color.b) << 8 | c.color.a;
    return {c.textureSerial, c.source.x, c.source.y, c.source.w, c.source.h,  c.dest.w,
            c.dest.h,        c.degrees,  c.centre.x, c.centre.y, int(c.flip), color};
}

CopyBakes::Bake* CopyBakes::bakeFor(const DrawCommand& c) {
    const Key key = keyOf(c);
    if (const auto it = bakes_.find(key); it != bakes_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    Run& run = seen_.try_emplace(key, Run{frame_, frame_}).first->second;
    run.last = frame_;
    const bool tintedOnly = c.color.a == 255 && c.degrees == 0 && c.flip == SDL_FLIP_NONE;
    if (frame_ - run.first < (tintedOnly ? kTintedHold : kTurnedOrFadedHold)) return nullptr;
    Bake bake;
    if (!make(c, bake)) return nullptr;
    seen_.erase(key);
    return &bakes_.emplace(key, std::move(bake)).first->second;
}

bool CopyBakes::make(const DrawCommand& c, Bake& bake) {
    bake.area = turnedArea(c.dest.w, c.dest.h, c.degrees, c.centre);
    int windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &windowW, &windowH);
    if (bake.area.w * bake.area.h > kLargestBake * float(windowW) * float(windowH)) return false;
    Texture texture(
        numbered(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, int(bake.area.w), int(bake.area.h))));
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (!texture || SDL_SetRenderTarget(renderer_, texture.get()) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied, not blended, onto the transparent texture: its pixels are the turned, tinted and faded picture's, to
    // be blended when the bake is drawn.
    DrawList once;
    once.commands.push_back(c);
    once.commands.back().dest.x = -bake.area.x;
    once.commands.back().dest.y = -bake.area.y;
    once.commands.back().blended = false;
    once.draw(renderer_, 0, 1);
    SDL_SetRenderTarget(renderer_, target);
    bake.texture = std::move(texture);
    bake.lastFrame = frame_;
    ++made_;
    return true;
}

}  // namespace engine

// Drawing calls on SDL's renderer with float rectangles (no pixel snapping, so tweens stay smooth).
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bounds.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/TextureSerial.h"

namespace engine {
namespace {
// A picture rasterized at its drawn size is drawn at exactly its pixel size: the rectangle's size is snapped to
// the source's when it is less than a pixel off, so the picture is copied, not stretched (sharper, and the
// software renderer's plain copy is several times cheaper than its stretch).
Rect pixelForPixel(Rect px, const SDL_Rect& source) {
    const auto snap = [](float drawn, int exact) {
        return std::fabs(std::fabs(drawn) - static_cast<float>(exact)) < 1 ? std::copysign(static_cast<float>(exact), drawn) : drawn;
    };
    return {px.x, px.y, snap(px.w, source.w), snap(px.h, source.h)};
}
}  // namespace

void DrawContext::drawPicture(const std::string& name, const Rect& world, Color color, const PicturePart& part, float degrees, Vec2 pivot) {
    if (color.a <= 0 || part.w <= 0 || part.h <= 0) return;
    const Rect px = view_.toScreen(world);
    SDL_Texture* texture = pictures_.texture(name, {std::fabs(px.w) / part.w, std::fabs(px.h) / part.h});
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect source{static_cast<int>(std::lround(part.x * tw)), static_cast<int>(std::lround(part.y * th)),
                          std::max(1, static_cast<int>(std::lround(part.w * tw))), std::max(1, static_cast<int>(std::lround(part.h * th)))};
    copy(texture, &source, pixelForPixel(px, source), color, degrees, view_.toScreen(Vec3{pivot.x, pivot.y, 0}));
}

void DrawContext::drawTexture(SDL_Texture* texture, const Rect& px, Color color) {
    if (color.a > 0) copy(texture, nullptr, px, color);
}

PicturePart coverPart(Vec2 natural, Vec2 area) {
    if (natural.x <= 0 || natural.y <= 0 || area.x <= 0 || area.y <= 0) return {};
    const float sx = area.x / natural.x, sy = area.y / natural.y, s = std::max(sx, sy);
    const float fw = sx / s, fh = sy / s;  // the shown fractions of the picture
    return {(1 - fw) / 2, (1 - fh) / 2, fw, fh};
}

void DrawContext::coverWindow(const std::string& picture) {
    const Vec3 low = view_.toWorld({0, view_.screen.y}), high = view_.toWorld({view_.screen.x, 0});
    const Rect world{low.x, low.y, high.x - low.x, high.y - low.y};
    drawPicture(picture, world, {1, 1, 1, 1}, coverPart(pictureSize(picture), {world.w, world.h}));
}

void DrawContext::clear(Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clear;
    c.color = {channelByte(color.r), channelByte(color.g), channelByte(color.b), 255};
    list_.commands.push_back(c);
}

void DrawContext::fillRect(const Rect& world, Color color) {
    if (color.a <= 0) return;
    const Rect n = normalized(view_.toScreen(world));
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dest = {n.x, n.y, n.w, n.h};
    c.color = {channelByte(color.r), channelByte(color.g), channelByte(color.b), channelByte(color.a)};
    list_.commands.push_back(c);
}

void DrawContext::copy(SDL_Texture* texture, const SDL_Rect* source, Rect px, Color color, float degrees, Vec2 pivotPx) {
    // A negative size mirrors the picture around the rectangle's centre.
    const int flip = (px.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (px.h < 0 ? SDL_FLIP_VERTICAL : 0);
    const Rect n = normalized(px);
    DrawCommand c;
    c.texture = texture;
    c.textureSerial = serialOf(texture);
    if (source) c.source = *source;
    c.dest = {n.x, n.y, n.w, n.h};
    c.color = {channelByte(color.r), channelByte(color.g), channelByte(color.b), channelByte(color.a)};
    c.blended = c.color.a < 255 || degrees != 0 || !isOpaque(texture);  // a turned copy has transparent corners
    // SDL turns clockwise on a y-down screen: the same sense as counter-clockwise in the y-up world, negated.
    c.degrees = -degrees;
    c.centre = degrees != 0 ? SDL_FPoint{pivotPx.x - n.x, pivotPx.y - n.y} : SDL_FPoint{n.w / 2, n.h / 2};
    c.flip = static_cast<SDL_RendererFlip>(flip);
    list_.commands.push_back(c);
}

}  // namespace engine

// Rendering label text into textures and keeping them per label.
#include "engine/render/TextTextures.h"

#include "engine/render/TextureSerial.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
constexpr long kSettleFrames = 3;  // frames a new pixel size must hold before it is rendered

Vec2 sizeOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

const TextTexture* TextTextures::get(const Object& label, const TextStyle& style) {
    Entry& entry = entries_[&label];
    // A new label may reuse the address of a destroyed one: its life token tells them apart.
    const bool same = entry.life.lock() == label.lifeToken().lock();
    const bool steady = settled(entry, style);
    if (same && entry.style == style) return entry.drawable ? &entry.texture : nullptr;
    if (same && !steady && standsIn(entry, style)) return &entry.texture;
    entry.life = label.lifeToken();
    entry.style = style;
    entry.texture = {};
    entry.drawable = render(style, entry.texture);
    return entry.drawable ? &entry.texture : nullptr;
}

void TextTextures::beginFrame() {
    ++frame_;
    std::erase_if(entries_, [](const auto& e) { return e.second.life.expired(); });
}

bool TextTextures::standsIn(const Entry& entry, const TextStyle& style) {
    const TextStyle& had = entry.style;
    return entry.drawable && had.text == style.text && had.font == style.font && had.align == style.align &&
           (had.outlinePx > 0) == (style.outlinePx > 0) && had.px * 2 >= style.px && had.px <= style.px * 2;
}

bool TextTextures::settled(Entry& entry, const TextStyle& style) const {
    if (!(entry.asked == style)) {
        entry.asked = style;
        entry.askedSince = frame_;
    }
    return frame_ - entry.askedSince >= kSettleFrames;
}

bool TextTextures::render(const TextStyle& style, TextTexture& out) {
    if (!renderer_ || style.text.empty() || style.px <= 0) return false;
    TTF_Font* font = fonts_.find(style.font);
    if (!font) return false;
    ++rendered_;
    out.px = style.px;
    out.fill = renderLines(font, style, 0);
    if (!out.fill) return false;
    out.size = sizeOf(out.fill.get());
    if (style.outlinePx > 0) out.outline = renderLines(font, style, style.outlinePx);
    if (out.outline) out.outlineSize = sizeOf(out.outline.get());
    return true;
}

Vec2 TextTextures::measure(const TextStyle& style) {
    TTF_Font* font = style.text.empty() || style.px <= 0 ? nullptr : fonts_.find(style.font);
    const Surface pixels = font ? renderSurface(font, style, style.outlinePx) : Surface();
    if (!pixels) return {};
    return {static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
}

Surface TextTextures::renderSurface(TTF_Font* font, const TextStyle& style, int outlinePx) {
    TTF_SetFontSize(font, style.px);
    TTF_SetFontOutline(font, outlinePx);
    TTF_SetFontWrappedAlign(font, style.align);
    return Surface(
        TTF_RenderUTF8_Blended_Wrapped(font, style.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(style.wrapPx)));
}

Texture TextTextures::renderLines(TTF_Font* font, const TextStyle& style, int outlinePx) {
    const Surface pixels = renderSurface(font, style, outlinePx);
    Texture texture(pixels ? numbered(SDL_CreateTextureFromSurface(renderer_, pixels.get())) : nullptr);
    if (!texture) {
        log::warn("label \"" + style.text.substr(0, 40) + "\" could not be drawn (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine

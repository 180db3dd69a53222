// Rendering label text into textures and keeping them per label.
#include "engine/render/TextTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureSerial.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
constexpr long kTextSettleFrames = 3;  // frames a new pixel size must hold before it is rendered

Vec2 sizeOf(const SDL_Surface& s) { return {static_cast<float>(s.w), static_cast<float>(s.h)}; }
}  // namespace

// The result points into the label's map entry. Adding other labels does not move it, but clear,
// or beginFrame once the label is gone, ends it, and a later call for the same label may replace
// the texture behind it.
const TextTexture* TextTextures::get(const Object& label, const TextStyle& style) {
    Entry& entry = entries_[&label];
    // A new label may reuse the address of a destroyed one: its life token tells them apart.
    const bool same = entry.life.lock() == label.lifeToken().lock();
    // Runs before the early returns so that the requested style is tracked even on frames served
    // from the kept texture; otherwise the count of steady frames would be wrong.
    const bool steady = settled(entry, style);
    // A failed or empty render is remembered too: the same style gives nullptr again without
    // another try or another warning.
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

// Font size, wrap width and outline width may differ, but an outline must be present in both
// styles or in neither. A texture rendered at 40 pixels stands in for sizes from 20 to 80.
bool TextTextures::standsIn(const Entry& entry, const TextStyle& style) {
    const TextStyle& had = entry.style;
    return entry.drawable && had.text == style.text && had.font == style.font && had.align == style.align && had.fill == style.fill &&
           had.outline == style.outline && (had.outlinePx > 0) == (style.outlinePx > 0) && had.px * 2 >= style.px && had.px <= style.px * 2;
}

// Any change of style restarts the count: a size first asked for in frame 10 and held since then
// is settled in frame 13. A tween that changes the size every frame never gets there.
bool TextTextures::settled(Entry& entry, const TextStyle& style) const {
    if (!(entry.asked == style)) {
        entry.asked = style;
        entry.askedSince = frame_;
    }
    return frame_ - entry.askedSince >= kTextSettleFrames;
}

bool TextTextures::render(const TextStyle& style, TextTexture& out) {
    if (!renderer_ || style.text.empty() || style.px <= 0) return false;
    TTF_Font* font = fonts_.find(style.font);
    if (!font) return false;
    ++rendered_;
    out.px = style.px;
    Surface glyphs = renderSurface(font, style, 0, {style.fill.r, style.fill.g, style.fill.b, 1});
    if (!glyphs) return fail(style);
    // Taken now because the glyph surface may be moved away below.
    out.size = sizeOf(*glyphs);
    // The glyphs are blended over their outline, centred on it (a wider outline may wrap otherwise), into one texture.
    Surface whole = style.outlinePx > 0 ? renderSurface(font, style, style.outlinePx, style.outline) : Surface();
    // If the outline could not be rendered, the label is still drawn, with its glyphs alone.
    if (whole) {
        // Glyphs of 100x40 on an outline surface of 106x46 are placed at 3,3.
        SDL_Rect at{(whole->w - glyphs->w) / 2, (whole->h - glyphs->h) / 2, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs.get(), nullptr, whole.get(), &at);
    } else {
        whole = std::move(glyphs);
    }
    out.drawnSize = sizeOf(*whole);
    out.texture.reset(numbered(SDL_CreateTextureFromSurface(renderer_, whole.get())));
    if (!out.texture) return fail(style);
    SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
    return true;
}

// Returns false so that render can report and give up in one statement; the text is cut to 40
// bytes for the log.
bool TextTextures::fail(const TextStyle& style) {
    log::warn("label \"" + style.text.substr(0, 40) + "\" could not be drawn (" + SDL_GetError() + ")");
    return false;
}

// Renders the text just to read its size, so it costs as much as a label's text pass, though it is
// not counted in rendered().
Vec2 TextTextures::measure(const TextStyle& style) {
    TTF_Font* font = style.text.empty() || style.px <= 0 ? nullptr : fonts_.find(style.font);
    const Surface pixels = font ? renderSurface(font, style, style.outlinePx) : Surface();
    if (!pixels) return {};
    return {static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
}

Surface TextTextures::renderSurface(TTF_Font* font, const TextStyle& style, int outlinePx, Color color) {
    // Size, outline and alignment stay set on the font between calls, so all three are set anew
    // each time; otherwise the outline pass of one label would carry into the glyphs of the next.
    TTF_SetFontSize(font, style.px);
    TTF_SetFontOutline(font, outlinePx);
    TTF_SetFontWrappedAlign(font, style.align);
    const SDL_Color c{channelByte(color.r), channelByte(color.g), channelByte(color.b), channelByte(color.a)};
    return Surface(TTF_RenderUTF8_Blended_Wrapped(font, style.text.c_str(), c, static_cast<Uint32>(style.wrapPx)));
}

}  // namespace engine

// Laying out and drawing text labels.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/render/DrawContext.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/LayoutBox.h"

namespace engine {
namespace {
constexpr float kOutlineFraction = 0.06f;  // outline thickness as a fraction of the font size
constexpr int kFitSteps = 4;               // halvings of the range between a label's own size and its largest
// The part of its rectangle's width and height an enlarged label may fill.
constexpr float kFitRoom = 0.9f;
// How much taller than its own size's lines, scaled, an enlarged wrapped text may be and still have as many lines.
constexpr float kSameLines = 1.1f;
float textScale_ = 1;

// Where a box of length `inner` starts inside a span [start, start + outer]: at its start, centred or at its end.
float place(float start, float outer, float inner, int where) { return start + (outer - inner) * where / 2.f; }

int ttfAlign(TextAlign a) {
    return a == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT : a == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
}
}  // namespace

void setTextScale(float factor) { textScale_ = std::max(1.f, factor); }
float textScale() { return textScale_; }

std::optional<TextAlign> textAlignNamed(std::string_view name) {
    if (name == "left") return TextAlign::Left;
    if (name == "center") return TextAlign::Center;
    if (name == "right") return TextAlign::Right;
    return std::nullopt;
}

std::optional<TextVAlign> textVAlignNamed(std::string_view name) {
    if (name == "top") return TextVAlign::Top;
    if (name == "middle") return TextVAlign::Middle;
    if (name == "bottom") return TextVAlign::Bottom;
    return std::nullopt;
}

int Text::outlinePx(int px) const { return outline ? std::max(1, static_cast<int>(std::lround(px * kOutlineFraction))) : 0; }

float Text::enlargement(TextTextures& texts) const {
    const float scale = textScale();
    const auto rect = uiWorldRect(*sceneObject());
    const Vec3 world = sceneObject()->worldScale();
    if (scale <= 1 || !rect || text.empty() || world.x == 0 || world.y == 0 || size <= 0) return 1;
    // Measured in the label's own units, so that a scale tween or the window's size leave the answer as it is.
    const Vec2 box{rect->w / std::fabs(world.x), rect->h / std::fabs(world.y)};
    Fit asked{text, font, size, scale, box, wrap, 1};
    if (asked == fit_) return fit_.factor;
    // The size a style of this label takes at a factor of its size, wrapped at a width (0: only at its line feeds).
    const auto measured = [&](float factor, float width) {
        const int px = std::max(1, static_cast<int>(std::lround(size * factor)));
        return texts.measure({text, font, px, width > 0 ? std::max(1, static_cast<int>(width)) : 0, ttfAlign(align), outlinePx(px)});
    };
    std::optional<float> ownHeight;  // measured when first needed
    // Fits at a factor: its lines as they are (only line feeds break them) inside the rectangle; or, for wrapped text,
    // no more lines than at its own size, inside the rectangle's height. Each with room to spare (the window's pixels
    // round sizes otherwise than the label's units do), outlines included: a wider outline may wrap into more lines
    // than the glyphs.
    const auto fits = [&](float factor) {
        const float outlines = 2.f * outlinePx(static_cast<int>(std::lround(size * factor)));
        const float room = box.y * kFitRoom + outlines;
        const Vec2 lines = measured(factor, 0);
        if (lines.x > 0 && lines.x <= box.x * kFitRoom && lines.y <= room) return true;
        if (!wrap) return false;
        const float height = measured(factor, box.x * kFitRoom).y;
        if (!ownHeight) ownHeight = measured(1, box.x).y;
        return height > 0 && height <= room && height <= *ownHeight * factor * kSameLines + outlines;
    };
    if (fits(scale)) {
        asked.factor = scale;
    } else if (fits(1)) {
        float low = 1, high = scale;  // low fits, high does not
        for (int i = 0; i < kFitSteps; ++i) {
            const float middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        asked.factor = low;
    }
    fit_ = asked;
    return fit_.factor;
}

void Text::draw(DrawContext& context) const {
    const auto rect = uiWorldRect(*sceneObject());
    if (!rect || text.empty()) return;
    const View& view = context.view();
    // Fonts come in whole pixel sizes; the texture is drawn stretched by the rest so scale tweens stay smooth.
    const float exactPx = size * enlargement(context.texts()) * view.pixelsPerUnit * std::fabs(sceneObject()->worldScale().y);
    if (exactPx < 1) return;
    const int px = static_cast<int>(std::lround(exactPx));
    const float stretch = exactPx / px;
    const Rect box = view.toScreen(*rect);
    const TextStyle style{text,
                          font,
                          px,
                          wrap ? std::max(1, static_cast<int>(box.w / stretch)) : 0,
                          ttfAlign(align),
                          outlinePx(px),
                          {color.r, color.g, color.b, 1},
                          outline.value_or(Color{})};
    const TextTexture* texture = context.texts().get(*this, style);
    if (!texture) return;
    const float drawnStretch = exactPx / static_cast<float>(texture->px);  // a stand-in of another size included
    const Vec2 drawn = texture->size * drawnStretch;
    const Rect at{place(box.x, box.w, drawn.x, static_cast<int>(align)), place(box.y, box.h, drawn.y, static_cast<int>(valign)), drawn.x,
                  drawn.y};
    lastDrawn_ = at;
    // The texture holds the label's colours: a control's tint and the label's alpha are applied as it is drawn.
    const Vec2 whole = texture->drawnSize * drawnStretch;
    context.drawTexture(texture->texture.get(), {at.x - (whole.x - drawn.x) / 2, at.y - (whole.y - drawn.y) / 2, whole.x, whole.y},
                        {stateTint.r, stateTint.g, stateTint.b, color.a * stateTint.a});
}

}  // namespace engine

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

// Where a box of length `inner` starts inside a span [start, start + outer]: at its start, centred or at its end.
float place(float start, float outer, float inner, int where) { return start + (outer - inner) * where / 2.f; }

int ttfAlign(TextAlign a) {
    return a == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT : a == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
}
}  // namespace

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

void Text::draw(DrawContext& context) const {
    const auto rect = uiWorldRect(*sceneObject());
    if (!rect || text.empty()) return;
    const View& view = context.view();
    // Fonts come in whole pixel sizes; the texture is drawn stretched by the rest so scale tweens stay smooth.
    const float exactPx = size * view.pixelsPerUnit * std::fabs(sceneObject()->worldScale().y);
    if (exactPx < 1) return;
    const int px = static_cast<int>(std::lround(exactPx));
    const float stretch = exactPx / px;
    const Rect box = view.toScreen(*rect);
    const TextStyle style{text,
                          font,
                          px,
                          wrap ? std::max(1, static_cast<int>(box.w / stretch)) : 0,
                          ttfAlign(align),
                          outline ? std::max(1, static_cast<int>(std::lround(px * kOutlineFraction))) : 0};
    const TextTexture* texture = context.texts().get(*this, style);
    if (!texture) return;
    const Vec2 drawn = texture->size * stretch;
    const Rect at{place(box.x, box.w, drawn.x, static_cast<int>(align)), place(box.y, box.h, drawn.y, static_cast<int>(valign)), drawn.x,
                  drawn.y};
    lastDrawn_ = at;
    const Color tint = drawColor();
    if (texture->outline) {
        const Vec2 o = texture->outlineSize * stretch;
        const Color c{outline->r * stateTint.r, outline->g * stateTint.g, outline->b * stateTint.b, outline->a * tint.a};
        context.drawTexture(texture->outline.get(), {at.x - (o.x - drawn.x) / 2, at.y - (o.y - drawn.y) / 2, o.x, o.y}, c);
    }
    context.drawTexture(texture->fill.get(), at, tint);
}

}  // namespace engine

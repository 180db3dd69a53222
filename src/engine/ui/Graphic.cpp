// Colour and hits of UI graphics.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Multiplies the graphic's colour by its state tint per channel, so 0.5 under a 0.78 tint draws as
// 0.39. Turning raycastTarget off removes hits but leaves drawnRect() unchanged.
Color Graphic::drawColor() const { return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a}; }

std::optional<Rect> Graphic::hitRect() const {
    if (!raycastTarget) return std::nullopt;
    return uiWorldRect(*gameObject());
}

std::optional<Rect> Graphic::drawnRect() const { return uiWorldRect(*gameObject()); }

}  // namespace engine

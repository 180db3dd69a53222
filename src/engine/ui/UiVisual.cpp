// Colour and hits of UI graphics.
#include "engine/ui/UiVisual.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/LayoutBox.h"

namespace engine {

// The tint multiplies each channel, so alpha 0.8 under tint 0.5 draws at 0.4. Clearing takesHits
// withholds only the hit rectangle; the drawn one stays.
Color UiVisual::drawColor() const { return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a}; }

std::optional<Rect> UiVisual::hitRect() const {
    if (!takesHits) return std::nullopt;
    return uiWorldRect(*sceneObject());
}

std::optional<Rect> UiVisual::drawnRect() const { return uiWorldRect(*sceneObject()); }

}  // namespace engine

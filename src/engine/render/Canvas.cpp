// Canvas scale and size for the current screen.
#include "engine/render/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

// A reference side of zero or less counts as ratio 1.
float canvasScale(Vec2 referenceSize, Vec2 screenPx) {
    const float sx = referenceSize.x > 0 ? screenPx.x / referenceSize.x : 1;
    const float sy = referenceSize.y > 0 ? screenPx.y / referenceSize.y : 1;
    const float s = std::min(sx, sy);
    // Keeps the result above zero, as for a window of no size, because canvasSize divides by it.
    return s > 0 ? s : 1;
}

// With a 1080 x 1920 reference, a 540 x 1920 window has scale 0.5 and gives 1080 x 3840.
Vec2 canvasSize(Vec2 referenceSize, Vec2 screenPx) {
    const float s = canvasScale(referenceSize, screenPx);
    return {screenPx.x / s, screenPx.y / s};
}

float Canvas::scaleFactor() const { return canvasScale(referenceSize, screen::size()); }
Vec2 Canvas::size() const { return canvasSize(referenceSize, screen::size()); }

}  // namespace engine

// Sprite bounds and drawing.
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PictureFiles.h"

namespace engine {
namespace {
// Zero size when there is no picture name or pixelsPerUnit is not positive, so nothing is divided
// by zero. At 50 pixels per unit a picture of 100x200 pixels is 2x4 units.
Vec2 worldSize(const std::string& picture, float pixelsPerUnit) {
    if (picture.empty() || pixelsPerUnit <= 0) return {};
    const Vec2 px = pictureSize(picture);
    return {px.x / pixelsPerUnit, px.y / pixelsPerUnit};
}
}  // namespace

Rect SpriteRenderer::spriteBounds() const {
    const Vec2 s = worldSize(picture, pixelsPerUnit);
    // The pivot is a fraction of the size: 0.5,0 on a 2x4 sprite gives a corner at -1,0, so the
    // object stands at the middle of the lower edge.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::signedBounds() const { return pivotedRect(*gameObject(), worldSize(picture, pixelsPerUnit), pivot); }

Rect SpriteRenderer::renderedBounds() const { return normalized(signedBounds()); }

void SpriteRenderer::draw(DrawContext& context) const {
    if (picture.empty()) return;
    const Vec3 at = gameObject()->worldPosition();
    // The rectangle goes in as signedBounds gives it, before the normalizing that renderedBounds
    // applies.
    context.drawPicture(picture, signedBounds(), color, {}, gameObject()->worldRotation(), {at.x, at.y});
}

}  // namespace engine

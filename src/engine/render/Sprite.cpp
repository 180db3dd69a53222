// Sprite bounds and drawing.
#include "engine/render/Sprite.h"

#include "engine/render/Bounds.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PictureFiles.h"
#include "engine/runtime/SceneObject.h"

namespace engine {
namespace {
// Zero size for an empty name or a scale that is not positive, which also keeps the division
// sound. A picture of 200x100 pixels at 100 per unit is 2x1 units.
Vec2 worldSize(const std::string& picture, float pixelsPerUnit) {
    if (picture.empty() || pixelsPerUnit <= 0) return {};
    const Vec2 px = pictureSize(picture);
    return {px.x / pixelsPerUnit, px.y / pixelsPerUnit};
}
}  // namespace

Rect Sprite::spriteBounds() const {
    const Vec2 s = worldSize(picture, pixelsPerUnit);
    // With the pivot at 0.5,0.5 a 2x1 sprite starts at -1,-0.5, which centres it on the object.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect Sprite::signedBounds() const { return pivotedRect(*sceneObject(), worldSize(picture, pixelsPerUnit), pivot); }

Rect Sprite::renderedBounds() const { return normalized(signedBounds()); }

void Sprite::draw(DrawContext& context) const {
    if (picture.empty()) return;
    const Vec3 at = sceneObject()->worldPosition();
    // Passes the signed rectangle, not the normalized one that renderedBounds reports, with the
    // rotation given separately.
    context.drawPicture(picture, signedBounds(), color, {}, sceneObject()->worldRotation(), {at.x, at.y});
}

}  // namespace engine

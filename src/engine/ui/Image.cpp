// Drawing images with their fit.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/PictureFiles.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/LayoutBox.h"

namespace engine {

// Draws a picture into its object's rectangle by the chosen fit, or fills the rectangle with the
// colour when no picture is named. Only Contain and Cover look up the picture's size.
std::optional<ImageFit> imageFitNamed(std::string_view name) {
    if (name == "stretch") return ImageFit::Stretch;
    if (name == "contain") return ImageFit::Contain;
    if (name == "cover") return ImageFit::Cover;
    return std::nullopt;
}

void Image::draw(DrawContext& context) const {
    const auto rect = uiWorldRect(*sceneObject());
    if (!rect) return;
    if (picture.empty()) return context.fillRect(*rect, drawColor());
    if (fit == ImageFit::Stretch) return context.drawPicture(picture, *rect, drawColor());
    const Vec2 natural = pictureSize(picture);
    // Keeps the divisions below from a zero size; nothing is drawn then.
    if (natural.x <= 0 || natural.y <= 0) return;
    const float sx = rect->w / natural.x, sy = rect->h / natural.y;
    if (fit == ImageFit::Contain) {
        // The smaller scale lets both sides fit: a 200 by 100 picture in a 100 by 100 rectangle
        // becomes 100 by 50, moved in by 25 vertically.
        const float s = std::min(sx, sy), w = natural.x * s, h = natural.y * s;
        return context.drawPicture(picture, {rect->x + (rect->w - w) / 2, rect->y + (rect->h - h) / 2, w, h}, drawColor());
    }
    context.drawPicture(picture, *rect, drawColor(), coverPart(natural, {rect->w, rect->h}));
}

}  // namespace engine

// UI images: a picture (or a plain rectangle) filling the object's rectangle, stretched, contained or covering.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UiVisual.h"

namespace engine {

enum class ImageFit {
    Stretch,  // the picture takes the rectangle's shape
    Contain,  // the whole picture, as large as fits, centred
    Cover,    // the rectangle filled, the picture's overflow cut off evenly (backgrounds)
};

// The fit of a scene-file name ("stretch", "contain", "cover"); nothing for other names.
std::optional<ImageFit> imageFitNamed(std::string_view name);

class Image : public ComponentOf<Image, UiVisual> {
public:
    static constexpr const char* kTypeName = "Image";

    std::string picture;  // picture asset name; empty: a plain rectangle of the colour
    ImageFit fit = ImageFit::Stretch;

    void draw(DrawContext& context) const override;
};

}  // namespace engine

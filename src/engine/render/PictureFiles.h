// Picture files found by asset name (SVG first, then PNG), with their natural size; read once and kept.
#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/render/SdlOwners.h"

namespace engine {

// A picture file's bytes and natural size in pixels (SVG: its width and height; PNG: its pixels).
struct PictureFile {
    std::string name;
    std::string bytes;
    bool svg = false;
    Vec2 size;

    // The picture as pixels: an SVG rasterized widthPx wide (its aspect kept), a PNG as it is;
    // nullptr when the file cannot be decoded.
    Surface load(int widthPx) const;
};

// The picture of an asset name in the current asset source; nullptr (and one log line per name) when it is
// missing or its size cannot be read.
const PictureFile* findPicture(const std::string& name);

// The natural size of a picture in pixels; zero when it is missing.
Vec2 pictureSize(const std::string& name);

}  // namespace engine

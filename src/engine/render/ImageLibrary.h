// The picture library's functions the game calls: rasterizing an SVG, reading a PNG, writing one. On the desktop the
// library is opened the first time one of them is needed: a start whose pictures all come from the raster cache or
// the shipped rasters never needs it, and it brings seven image format libraries with it. Where it is built into the
// game (Android, the browser) the table holds the linked functions.
#pragma once

#include <SDL_image.h>

namespace engine {

struct ImageLibrary {
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg;
    decltype(&IMG_Load_RW) load;
    decltype(&IMG_SavePNG_RW) savePng;
};

// The library, opened on the first call (from any thread); nullptr when it cannot be opened, with a log line once
// and the reason as SDL's error.
const ImageLibrary* imageLibrary();

}  // namespace engine

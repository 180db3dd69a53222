// What a drawable component draws with during a frame: the view, the texture caches and drawing calls.
#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Pictures.h"
#include "engine/render/TextTextures.h"
#include "engine/render/View.h"

namespace engine {

// The part of a picture shown, as fractions of its width and height, measured from its top-left corner.
struct PicturePart {
    float x = 0, y = 0, w = 1, h = 1;
};

// The part of a picture of natural size `natural` that covers an area of that shape, cut evenly on the
// overflowing sides.
PicturePart coverPart(Vec2 natural, Vec2 area);

// Records the drawing calls of a frame into a list (the renderer issues them); textures are made as they are asked for.
class DrawContext {
public:
    DrawContext(DrawList& list, const View& view, Pictures& pictures, TextTextures& texts)
        : list_(list), view_(view), pictures_(pictures), texts_(texts) {}

    const View& view() const { return view_; }
    TextTextures& texts() { return texts_; }

    // Draws part of a picture over a world rectangle, its pixels multiplied by the colour; the rectangle may
    // have a negative width or height, which mirrors the picture. A rotation (degrees counter-clockwise)
    // turns it about the world point `pivot`.
    void drawPicture(const std::string& name, const Rect& world, Color color, const PicturePart& part = {}, float degrees = 0,
                     Vec2 pivot = {});
    // Draws a whole texture over a pixel rectangle (top-left corner and size), multiplied by the colour.
    void drawTexture(SDL_Texture* texture, const Rect& px, Color color);
    // Fills the whole frame with a colour (its alpha is ignored).
    void clear(Color color);
    // Draws a picture over the whole window, covering it (cut evenly on the overflowing sides).
    void coverWindow(const std::string& picture);
    // Fills a world rectangle with a colour.
    void fillRect(const Rect& world, Color color);

private:
    void copy(SDL_Texture* texture, const SDL_Rect* source, Rect px, Color color, float degrees = 0, Vec2 pivotPx = {});

    DrawList& list_;
    const View& view_;
    Pictures& pictures_;
    TextTextures& texts_;
};

}  // namespace engine

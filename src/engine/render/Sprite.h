// Sprites: a picture placed in world units by a pivot, sized by pixels per unit, tinted by a colour.
#pragma once

#include <string>

#include "engine/render/Drawable.h"
#include "engine/runtime/Component.h"

namespace engine {

class Sprite : public ComponentOf<Sprite, Component>, public Drawable {
public:
    static constexpr const char* kTypeName = "Sprite";

    std::string picture;      // picture asset name; empty draws nothing
    Vec2 pivot{0, 0};         // fraction of the picture at the object's position (0,0: lower-left corner)
    float pixelsPerUnit = 1;  // picture pixels per world unit
    Color color;              // multiplies the picture, alpha included

    // The picture's own rectangle in world units before any scale, relative to the object's position.
    Rect spriteBounds() const;
    // The world rectangle the sprite covers after its object's world scale.
    Rect renderedBounds() const;
    void draw(DrawContext& context) const override;
    const Drawable* drawable() const override { return this; }
    // Its rendered bounds.
    std::optional<Rect> drawnRect() const override { return renderedBounds(); }

private:
    Rect signedBounds() const;
};

}  // namespace engine

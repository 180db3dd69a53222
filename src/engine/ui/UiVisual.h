// Base of the UI's drawn components (images, text labels): a colour and whether they take pointer hits.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Component.h"

namespace engine {

class UiVisual : public Component, public Drawable, public HitArea {
public:
    Color color;            // multiplies the pixels, alpha included
    bool takesHits = true;  // takes pointer hits over its rectangle
    Color stateTint;        // set by a control on the same object for its pressed and disabled looks

    // The colour it is drawn with: colour times the control's tint.
    Color drawColor() const;
    // Its rectangle while it takes hits.
    std::optional<Rect> hitRect() const override;
    // Its object's UI rectangle.
    std::optional<Rect> drawnRect() const override;
    const Drawable* drawable() const override { return this; }
    const HitArea* hitArea() const override { return this; }
};

}  // namespace engine

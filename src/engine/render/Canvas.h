// The canvas: the root of the UI, mapping its reference resolution to the window.
#pragma once

#include "engine/math/Vec.h"
#include "engine/runtime/Component.h"

namespace engine {

// Window pixels per canvas unit for a reference size on a screen: the reference area always fits.
float canvasScale(Vec2 referenceSize, Vec2 screenPx);
// The canvas rectangle's size in canvas units: the screen size over the scale (a taller or wider canvas than
// the reference on screens of another shape).
Vec2 canvasSize(Vec2 referenceSize, Vec2 screenPx);

// On the root UI object; its rectangle is the canvas rectangle, centred on the object's position.
class Canvas : public ComponentOf<Canvas, Component> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static constexpr Vec2 kDefaultReference{1080, 1920};

    Vec2 referenceSize = kDefaultReference;

    // Window pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas rectangle's size on the current screen, in canvas units.
    Vec2 size() const;
};

}  // namespace engine

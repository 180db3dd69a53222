// What the renderer draws and what the hit tester tests: interfaces that components implement.
#pragma once

#include <optional>

#include "engine/math/Vec.h"

namespace engine {

class DrawContext;

// A component that draws itself when the renderer walks the tree.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawContext& context) const = 0;
    // The world rectangle it draws over (lower-left corner and size); nothing when it has none.
    virtual std::optional<Rect> drawnRect() const = 0;
};

// A component that makes its object take pointer hits over a world rectangle.
class HitArea {
public:
    virtual ~HitArea() = default;
    // The world rectangle that takes hits; nothing when the component takes none now.
    virtual std::optional<Rect> hitRect() const = 0;
};

}  // namespace engine

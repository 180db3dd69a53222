// Marks a sprite object as taking pointer hits over its rendered bounds.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Component.h"

namespace engine {

class PointerArea : public ComponentOf<PointerArea, Component>, public HitArea {
public:
    static constexpr const char* kTypeName = "PointerArea";

    // The rendered bounds of the object's sprite; nothing without a sprite.
    std::optional<Rect> hitRect() const override;
    const HitArea* hitArea() const override { return this; }
};

}  // namespace engine

// Pointer hits over a sprite's rendered bounds.
#include "engine/render/PointerArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

std::optional<Rect> PointerArea::hitRect() const {
    const auto* sprite = gameObject()->get<SpriteRenderer>();
    if (!sprite) return std::nullopt;
    return sprite->renderedBounds();
}

}  // namespace engine

// Pointer hits over a sprite's rendered bounds.
#include "engine/render/PointerArea.h"

#include "engine/render/Sprite.h"
#include "engine/runtime/SceneObject.h"

namespace engine {

std::optional<Rect> PointerArea::hitRect() const {
    const auto* sprite = sceneObject()->get<Sprite>();
    if (!sprite) return std::nullopt;
    return sprite->renderedBounds();
}

}  // namespace engine

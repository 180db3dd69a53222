// Scene-file fields of the render components.
#include "engine/render/Registration.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/PointerArea.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void registerRenderComponents(Registry& r) {
    r.add<Camera>()
        .field("fitCanvas", &Camera::fitCanvas)
        .field("size", &Camera::size)
        .field("background", &Camera::background)
        .field("backgroundPicture", &Camera::backgroundPicture)
        .field("backdrop", &Camera::backdrop);
    r.add<Canvas>().field("referenceSize", &Canvas::referenceSize);
    r.add<SpriteRenderer>()
        .field("picture", &SpriteRenderer::picture)
        .field("pivot", &SpriteRenderer::pivot)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .field("color", &SpriteRenderer::color);
    r.add<PointerArea>();
}

}  // namespace engine

// Scene-file fields of the render components.
#include "engine/render/Registration.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointerArea.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void registerRenderComponents(Registry& r) {
    r.add<Camera>()
        .field("fitCanvas", &Camera::fitCanvas)
        .field("size", &Camera::size)
        .field("background", &Camera::background)
        .field("backgroundPicture", &Camera::backgroundPicture)
        .field("backdrop", &Camera::backdrop)
        .field("mainCamera", &Camera::mainCamera);
    r.add<Canvas>().field("referenceSize", &Canvas::referenceSize);
    r.add<SpriteRenderer>()
        .field("picture", &SpriteRenderer::picture)
        .field("pivot", &SpriteRenderer::pivot)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .field("color", &SpriteRenderer::color);
    r.add<PointerArea>();
    r.add<ParticleSystem>()
        .field("picture", &ParticleSystem::picture)
        .field("count", &ParticleSystem::count)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size)
        .field("gravity", &ParticleSystem::gravity)
        .field("color", &ParticleSystem::color)
        .field("seed", &ParticleSystem::seed);
}

}  // namespace engine

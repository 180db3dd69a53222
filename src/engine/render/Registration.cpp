// Scene-file fields of the render components.
#include "engine/render/Registration.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PointerArea.h"
#include "engine/render/Sprite.h"

namespace engine {

// Binds the names used in scene files to members of the render components, one add call per type
// with its fields chained on. The strings are the scene format: renaming one cuts off scenes that
// use it, while a member can be renamed freely, as "primary" and isPrimary show.
void registerRenderComponents(Registry& r) {
    r.add<Camera>()
        .field("fitCanvas", &Camera::fitCanvas)
        .field("size", &Camera::size)
        .field("background", &Camera::background)
        .field("backgroundPicture", &Camera::backgroundPicture)
        .field("backdrop", &Camera::backdrop)
        .field("primary", &Camera::isPrimary);
    r.add<Canvas>().field("referenceSize", &Canvas::referenceSize);
    r.add<Sprite>()
        .field("picture", &Sprite::picture)
        .field("pivot", &Sprite::pivot)
        .field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .field("color", &Sprite::color);
    // No fields: its hit area comes from the Sprite on the same object.
    r.add<PointerArea>();
    r.add<ParticleBurst>()
        .field("picture", &ParticleBurst::picture)
        .field("count", &ParticleBurst::count)
        .field("lifetime", &ParticleBurst::lifetime)
        .field("speed", &ParticleBurst::speed)
        .field("size", &ParticleBurst::size)
        .field("gravity", &ParticleBurst::gravity)
        .field("color", &ParticleBurst::color)
        .field("seed", &ParticleBurst::seed);
}

}  // namespace engine

// Scene-file fields of the physics components.
#include "engine/physics/Registration.h"

#include "engine/physics/Physics2D.h"

namespace engine {

void registerPhysicsComponents(Registry& r) {
    r.add<Physics2D>().field("gravity", &Physics2D::gravity).field("walls", &Physics2D::walls);
    r.add<Rigidbody2D>()
        .field("size", &Rigidbody2D::size)
        .field("density", &Rigidbody2D::density)
        .field("friction", &Rigidbody2D::friction)
        .field("restitution", &Rigidbody2D::restitution)
        .field("linearDamping", &Rigidbody2D::linearDamping)
        .field("angularDamping", &Rigidbody2D::angularDamping);
}

}  // namespace engine

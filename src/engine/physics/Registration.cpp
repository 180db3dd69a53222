// Scene-file fields of the physics components.
#include "engine/physics/Registration.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Ties each scene-file field name to the public member that holds it. PhysicsBody's body pointer,
// world handle and centre offset get no field, since they are worked out when the body starts.
void registerPhysicsComponents(Registry& r) {
    r.add<PhysicsWorld>().field("gravity", &PhysicsWorld::gravity).field("walls", &PhysicsWorld::walls);
    r.add<PhysicsBody>()
        .field("size", &PhysicsBody::size)
        .field("density", &PhysicsBody::density)
        .field("friction", &PhysicsBody::friction)
        .field("restitution", &PhysicsBody::restitution)
        .field("linearDamping", &PhysicsBody::linearDamping)
        .field("angularDamping", &PhysicsBody::angularDamping);
}

}  // namespace engine

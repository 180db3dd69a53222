// The shake routine.
#include "util/CameraManager.h"

#include <cmath>

#include "engine/math/Random.h"

void CameraManager::startShake(float amount, float duration) {
    if (duration > 0) startRoutine(Shake(amount, duration));
}

engine::Routine CameraManager::Shake(float amount, float duration) {
    const float fullDuration = duration;
    float currentDuration = duration;
    while (currentDuration >= 0) {
        // A point uniform over the unit disc: the radius as the square root of a uniform number.
        const float angle = engine::random::unit(random_) * 6.2831853f, radius = std::sqrt(engine::random::unit(random_));
        const float reach = amount * amountScale * currentDuration / fullDuration;
        sceneObject()->setLocalPosition(originPos + engine::Vec3{std::cos(angle) * radius * reach, std::sin(angle) * radius * reach, 0});
        currentDuration -= engine::Engine::current().clock().frameSeconds;
        co_await engine::nextFrame();
    }
    sceneObject()->setLocalPosition(originPos);
}

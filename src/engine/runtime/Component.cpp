// Component enabling and behaviour routines.
#include "engine/runtime/Component.h"

#include "engine/runtime/Engine.h"

namespace engine {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // With no engine or no owner only the flag is stored. When the object is later brought to life
    // in a scene, Engine::refreshActivation reads it and runs the steps that are due.
    if (Engine::exists() && owner_) Engine::current().refreshActivation(this);
}

bool Component::isLive() const { return enabled_ && owner_ && owner_->activeInTree(); }

void Behaviour::startRoutine(Routine routine) {
    auto& e = Engine::current();
    e.routines().start(this, std::move(routine), e.clock().frameCount, e.clock().seconds);
}

void Behaviour::stopAllRoutines() { Engine::current().routines().stopOwnedBy(this); }

}  // namespace engine

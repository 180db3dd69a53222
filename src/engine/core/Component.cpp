// Component enabling and behaviour routines.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

// Switches components on and off and hands routines to the engine; setting the value already held
// does nothing.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (Engine::exists() && owner_) Engine::current().refreshActivation(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Behaviour::startRoutine(Routine routine) {
    auto& e = Engine::current();
    // The routine is filed under this, the same key stopAllRoutines passes to stopOwnedBy.
    e.routines().start(this, std::move(routine), e.time().frameCount, e.time().time);
}

void Behaviour::stopAllRoutines() { Engine::current().routines().stopOwnedBy(this); }

}  // namespace engine

// The pulse of a flashing sprite.
#include "util/flashRed.h"

void flashRed::onPhysicsStep() {
    if (!sp) return;
    engine::Engine::current().keepAnimating();
    sp->color.a += spd;
    if (sp->color.a <= 0.3f || sp->color.a > 0.7f) spd = -spd;
}

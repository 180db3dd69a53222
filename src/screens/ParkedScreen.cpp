// Parked screens follow the canvas's size.
#include "screens/ParkedScreen.h"

#include "core/GameRun.h"
#include "screens/PanelSlide.h"

namespace {
// A parked offset at the new step: the same side, one step away; in view (0) stays in view.
float parkedAt(float offset, float step) { return offset > 0 ? step : offset < 0 ? -step : 0; }
}  // namespace

void ParkedScreen::onFrame() {
    if (GameRun::current().changes.busy()) return;  // a slide or a fade is moving it
    engine::SceneObject* screen = sceneObject();
    const engine::Vec3 p = screen->localPosition();
    const engine::Vec3 parked{parkedAt(p.x, panels::stepOf(screen)), parkedAt(p.y, panels::heightOf(screen)), p.z};
    if (parked.x != p.x || parked.y != p.y) screen->setLocalPosition(parked);
}

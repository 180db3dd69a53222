// The Android back key's quit.
#include "util/AndroidBackKey.h"

#include "engine/platform/Platform.h"

void AndroidBackKey::onFrame() {
    if (engine::platform::isAndroid() && engine::Engine::current().input().keyWentDown(engine::Key::Back)) engine::platform::quit();
}

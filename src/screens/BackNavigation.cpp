// Back navigation between the three screens loaded together.
#include "screens/BackNavigation.h"

#include "core/GameData.h"
#include "engine/platform/Platform.h"
#include "screens/LevelMenu.h"
#include "screens/MainScript.h"

namespace {
// Finds which screen is showing and calls that screen's own way back. A controller sits on the
// parent of its screen's panel, so it is reached through the panel's name; a missing panel, parent
// or component gives null and the back key then does nothing.
template <class Controller>
Controller* controllerOf(const char* panelName) {
    engine::SceneObject* panel = engine::Engine::current().find(panelName);
    return panel && panel->parent() ? panel->parent()->get<Controller>() : nullptr;
}
}  // namespace

void BackNavigation::exit() {
    const auto& g = GameData::getInstance();
    if (g.isLock) return;
    switch (g.currentScene) {
        case 2:
            if (auto* game = controllerOf<MainScript>("all_game")) game->loadLevelScene();
            break;
        case 1:
            if (auto* levels = controllerOf<LevelMenu>("all_level")) levels->backMain();
            break;
        // Scene 0, which LevelMenu::backMain sets on reaching the main menu, lands here, and so
        // does every other number.
        default: engine::platform::quit(); break;
    }
}

// Switching scenes from a button.
#include "screens/SceneButton.h"

#include "core/GameManager.h"

void SceneButton::open() {
    GameManager::getInstance().playSfx("click");
    engine::Engine::current().switchScene(scene);
}

// Answering the back key in the editor.
#include "editor/EditorBackKey.h"

#include "editor/LevelEditor.h"
#include "engine/runtime/Log.h"

void EditorBackKey::onFrame() {
    auto& e = engine::Engine::current();
    if (!e.input().keyWentDown(engine::Key::Back)) return;
    LevelEditor* editor = sceneObject()->get<LevelEditor>();
    if (editor && !editor->isTesting) {
        editor->play();  // the test view's play/edit button, pressed
        return;
    }
    engine::log::info("editor: back to the main menu");
    e.switchScene(mainMenuScene);
}

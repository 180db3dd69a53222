// Answering the back key in the editor.
#include "editor/EditorBackKey.h"

#include "core/GameRun.h"
#include "editor/LevelEditor.h"
#include "engine/runtime/Log.h"

// Registers back() as the editor's answer, so a key passed on through the screen changes ends
// there.
void EditorBackKey::onFirstFrame() {
    auto& changes = GameRun::current().changes;
    changes.show(ScreenChanges::Screen::Editor);
    changes.onBack(ScreenChanges::Screen::Editor, this, [this] { back(); });
}

void EditorBackKey::onFrame() {
    auto& e = engine::Engine::current();
    // With a "music" object present the key arrives through that host; reading it here too would
    // answer one press twice.
    if (e.input().keyWentDown(engine::Key::Back) && !e.find("music")) GameRun::current().changes.back();
}

void EditorBackKey::back() {
    LevelEditor* editor = sceneObject()->get<LevelEditor>();
    // isTesting is true while editing, so its negation means the test view is shown. Without a
    // LevelEditor the key leads to the main menu.
    if (editor && !editor->isTesting) {
        editor->play();  // the test view's play/edit button, pressed
        return;
    }
    engine::log::info("editor: back to the main menu");
    GameRun::current().changes.switchScene(mainMenuScene);
}

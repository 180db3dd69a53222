// Placing the exit beside the editor board.
#include "editor/ExitMark.h"

#include "editor/LevelEditor.h"
#include "engine/render/Sprite.h"

void ExitMark::onCreated() {
    if (engine::SceneObject* canvas = engine::Engine::current().find("Canvas")) editor_ = canvas->get<LevelEditor>();
}

void ExitMark::onFrame() {
    auto* sprite = sceneObject()->get<engine::Sprite>();
    const LevelEditor* editor = editor_.get();
    if (!sprite) return;
    const engine::SceneObject* board = editor ? editor->chessBoard.get() : nullptr;
    // The size tests also protect the divisions below from zero.
    const bool shown = board && editor->tempLevel && editor->gridSizeX > 0 && editor->gridSizeY > 0;
    // Switches only the picture, not the object, so this method can show it again once a valid
    // record exists.
    sprite->setEnabled(shown);
    if (!shown) return;
    // tempLevel is stored only when there is a start block, which is what fills in the exit.
    const auto& exit = (*editor->tempLevel)["e"];
    const float w = editor->frameWidth / float(editor->gridSizeX), h = editor->frameHeight / float(editor->gridSizeY);
    const engine::Rect drawn = sprite->renderedBounds();
    engine::SceneObject* self = sceneObject();
    if (drawn.w > 0 && drawn.h > 0) {
        // Rescales from the present size, so a changed cell size is followed and an already
        // fitting picture keeps its scale.
        const engine::Vec3 s = self->localScale();
        self->setLocalScale({s.x * w / drawn.w, s.y * h / drawn.h, 1});
    }
    // On a board 10 wide with 5 columns, exit x 5 lies 5 * 2 = 10 units from the board's corner,
    // just past its right edge.
    self->setWorldPosition(board->worldPosition() + engine::Vec3{exit.value("x", 0) * w, exit.value("y", 0) * h, 0});
}

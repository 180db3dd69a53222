// Editor piece dragging: press, follow, snap or delete, and the occupancy of the footprint.
#include "editor/DragInEditor.h"

#include <string>

#include "editor/LevelEditor.h"
#include "editor/PieceCells.h"
#include "engine/core/Log.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {
// An object of the editor by name, shown or hidden (the placement rectangle is hidden between gestures): first in
// this object's own scene tree, then among the active objects of the loaded scenes.
GameObject* findNear(GameObject& self, const std::string& name) {
    GameObject* root = self.root();
    if (root->name == name) return root;
    if (GameObject* found = root->findInSubtree(name)) return found;
    return Engine::current().find(name);
}

// The cell of the editor's grid, or nullptr outside it.
int* cellAt(LevelEditor& editor, int x, int y) {
    if (x < 0 || y < 0 || size_t(x) >= editor.occupied.size()) return nullptr;
    auto& column = editor.occupied[size_t(x)];
    return size_t(y) < column.size() ? &column[size_t(y)] : nullptr;
}

Vec3 cellSize(const LevelEditor& editor) {
    return {editor.frameWidth / float(editor.gridSizeX), editor.frameHeight / float(editor.gridSizeY), 0};
}
}  // namespace

void DragInEditor::awake() {
    GameObject& self = *gameObject();
    if (GameObject* label = findNear(self, "txtSize")) txtSize = label->get<engine::Text>();
    if (GameObject* board = findNear(self, "editorBoard")) chessBoard = board->get<engine::SpriteRenderer>();
    placerect = findNear(self, "placeRect");
    if (GameObject* canvas = findNear(self, "Canvas")) levelEditor = canvas->get<LevelEditor>();
}

void DragInEditor::onPointerEnter(const engine::PointerEvent&) {
    LevelEditor* editor = levelEditor.get();
    if (!editor) return;
    editor->gridSizeX = editor->gridSizeY = gridSizeOf(txtSize.get());
    if (container && container->childCount() == 0) editor->occupied = editor->freeGrid();
}

Vec3 DragInEditor::pointerWorld(const engine::PointerEvent& e) const {
    const engine::Camera* camera = cam.get();
    if (!camera) return {e.screen.x, e.screen.y, 0};
    return camera->view().toWorld(e.screen, camera->gameObject()->worldPosition().z + screenPoint.z);
}

void DragInEditor::onPointerDown(const engine::PointerEvent& e) {
    auto& engine = Engine::current();
    container = engine.find("container");
    GameObject* camera = engine.find("gameCam");
    cam = camera ? camera->get<engine::Camera>() : nullptr;
    LevelEditor* editor = levelEditor.get();
    if (!editor || !container || !cam || !chessBoard) {
        engine::log::warn("editor: \"" + gameObject()->name +
                          "\" cannot move: the controller, \"container\", \"gameCam\" or \"editorBoard\" is missing");
        if (editor) editor->newPickUp = nullptr;
        return;
    }
    const Vec3 here = gameObject()->worldPosition();
    const engine::Vec2 px = cam->worldToScreen(here);
    screenPoint = {px.x, px.y, here.z - cam->gameObject()->worldPosition().z};
    offset = here - pointerWorld(e);
    GameObject* piece = pieceToMove();
    editor->newPickUp = piece;
    if (!piece) return;
    piece->setWorldPosition(here);
    if (const auto size = pieceSizeOf(piece->name)) {
        zoomx = float(size->w);
        zoomy = float(size->h);
    }
    fitToFootprint(piece);
    piece->setWorldPosition({here.x, here.y, kLiftedZ});
    if (GameObject* rect = placerect.get()) fitToFootprint(rect);
    getCurrentGrid(piece);
    setCurrentGrid(piece, 0);
}

GameObject* DragInEditor::pieceToMove() {
    GameObject* self = gameObject();
    if (self->name.find("new_") != std::string::npos) return self;
    auto& engine = Engine::current();
    if (self->name == "blocks1" && engine.find("new_blocks1")) return nullptr;  // one start block at most
    GameObject* copy = engine.instantiate(*self, container.get());
    copy->name = "new_" + self->name;
    return copy;
}

void DragInEditor::fitToFootprint(GameObject* object) const {
    const LevelEditor* editor = levelEditor.get();
    const auto* sprite = object->get<engine::SpriteRenderer>();
    const engine::Rect drawn = sprite ? sprite->renderedBounds() : engine::Rect{};
    if (!editor || !(drawn.w > 0 && drawn.h > 0)) {
        engine::log::warn("editor: \"" + object->name + "\" has no picture to size; it keeps its scale");
        return;
    }
    const Vec3 cell = cellSize(*editor);
    const Vec3 s = object->localScale();
    object->setLocalScale({zoomx * s.x * cell.x / drawn.w, zoomy * s.y * cell.y / drawn.h, 0});
}

void DragInEditor::onPointerDrag(const engine::PointerEvent& e) {
    LevelEditor* editor = levelEditor.get();
    GameObject* piece = editor ? editor->newPickUp.get() : nullptr;
    if (!piece) return;
    const Vec3 p = pointerWorld(e) + offset;
    piece->setWorldPosition({p.x, p.y, kLiftedZ});
    getCurrentGrid(piece);
}

void DragInEditor::onPointerUp(const engine::PointerEvent&) {
    LevelEditor* editor = levelEditor.get();
    GameObject* piece = editor ? editor->newPickUp.get() : nullptr;
    if (!piece) return;
    GameObject* rect = placerect.get();
    if (rect) rect->setActive(false);
    if (canplace && !checkIntersection()) {
        piece->setWorldPosition(snappedCorner());
        setCurrentGrid(piece, 1);
    } else {
        // The piece may carry this very behaviour: once it is destroyed only the locals are used.
        Engine::current().destroyImmediate(piece);
        if (rect) rect->setWorldPosition({-999999, 0, 0});
        editor->newPickUp = nullptr;
    }
    editor->recordData(false);
}

Vec3 DragInEditor::snappedCorner() const {
    const LevelEditor* editor = levelEditor.get();
    const engine::SpriteRenderer* board = chessBoard.get();
    if (!editor || !board) return {};
    const Vec3 origin = board->gameObject()->worldPosition();
    const Vec3 cell = cellSize(*editor);
    return {origin.x + cGridPos.x * cell.x, origin.y + cGridPos.y * cell.y, 0};
}

void DragInEditor::getCurrentGrid(GameObject* piece) {
    const LevelEditor* editor = levelEditor.get();
    const engine::SpriteRenderer* board = chessBoard.get();
    canplace = false;
    if (!editor || !board || !piece) return;
    const Vec3 origin = board->gameObject()->worldPosition();
    const Vec3 p = piece->worldPosition();
    cGridPos = {float(nearestCell((p.x - origin.x) / editor->frameWidth * float(editor->gridSizeX))),
                float(nearestCell((p.y - origin.y) / editor->frameHeight * float(editor->gridSizeY)))};
    canplace = footprintOnBoard();
    if (GameObject* rect = placerect.get()) {
        rect->setActive(canplace);
        rect->setWorldPosition(snappedCorner());
    }
}

bool DragInEditor::footprintOnBoard() const {
    const LevelEditor* editor = levelEditor.get();
    return editor && cGridPos.x >= 0 && cGridPos.y >= 0 && cGridPos.x <= float(editor->gridSizeX) - zoomx &&
           cGridPos.y <= float(editor->gridSizeY) - zoomy;
}

template <class Visit>
bool DragInEditor::forFootprint(Visit&& visit) const {
    LevelEditor* editor = levelEditor.get();
    GameObject* moved = editor ? editor->newPickUp.get() : nullptr;
    const auto size = moved ? pieceSizeOf(moved->name) : std::nullopt;
    if (!size || !footprintOnBoard()) return false;
    for (int i = 0; i < size->w; ++i)
        for (int j = 0; j < size->h; ++j)
            if (int* cell = cellAt(*editor, int(cGridPos.x) + i, int(cGridPos.y) + j); cell && visit(*cell)) return true;
    return false;
}

void DragInEditor::setCurrentGrid(GameObject*, int value) {
    forFootprint([value](int& cell) {
        cell = value;
        return false;
    });
}

bool DragInEditor::checkIntersection() const {
    return forFootprint([](int& cell) { return cell != 0; });
}

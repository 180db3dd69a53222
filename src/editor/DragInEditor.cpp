// Editor piece dragging: press, follow, snap or delete, and the occupancy of the footprint.
#include "editor/DragInEditor.h"

#include <string>

#include "editor/LevelEditor.h"
#include "editor/PieceCells.h"
#include "engine/runtime/Log.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace {
// An object of the editor by name, shown or hidden (the placement rectangle is hidden between gestures): first in
// this object's own scene tree, then among the active objects of the loaded scenes.
SceneObject* findNear(SceneObject& self, const std::string& name) {
    // The root is compared by itself before its subtree is searched. The scene-wide search comes
    // last, so an object in this tree wins over one of the same name elsewhere.
    SceneObject* root = self.root();
    if (root->name == name) return root;
    if (SceneObject* found = root->findInSubtree(name)) return found;
    return Engine::current().find(name);
}

// The cell of the editor's grid, or nullptr outside it.
int* cellAt(LevelEditor& editor, int x, int y) {
    // The limits are those of the stored grid, not gridSizeX and gridSizeY: onHover can change the
    // size while pieces lie on the board, and the grid then keeps its old extent.
    if (x < 0 || y < 0 || size_t(x) >= editor.occupied.size()) return nullptr;
    auto& column = editor.occupied[size_t(x)];
    return size_t(y) < column.size() ? &column[size_t(y)] : nullptr;
}

// A frame 10 units wide with 5 columns gives cells 2 units wide. The sizes come from gridSizeOf,
// which returns at least 1, so the division has no zero divisor.
Vec3 cellSize(const LevelEditor& editor) {
    return {editor.frameWidth / float(editor.gridSizeX), editor.frameHeight / float(editor.gridSizeY), 0};
}
}  // namespace

// These lookups are kept for the object's life. The container and the camera are looked up later,
// by onPress, and the container also by placeAt.
void DragInEditor::onCreated() {
    SceneObject& self = *sceneObject();
    if (SceneObject* label = findNear(self, "txtSize")) txtSize = label->get<engine::Text>();
    if (SceneObject* board = findNear(self, "editorBoard")) chessBoard = board->get<engine::Sprite>();
    placerect = findNear(self, "placeRect");
    if (SceneObject* canvas = findNear(self, "Canvas")) levelEditor = canvas->get<LevelEditor>();
}

void DragInEditor::onHover(const engine::PointerEvent&) {
    LevelEditor* editor = levelEditor.get();
    if (!editor) return;
    editor->gridSizeX = editor->gridSizeY = gridSizeOf(txtSize.get());
    // Marks are dropped only when no piece is left to own them. Until a press or placeAt has set
    // container, the grid stays as the controller made it.
    if (container && container->childCount() == 0) editor->occupied = editor->freeGrid();
}

// Projects the pointer onto the depth plane of the pressed object. With the camera at z -10 and
// the object at z 0, screenPoint.z is 10 and the sum is 0 again. Without a camera the raw window
// position is returned.
Vec3 DragInEditor::pointerWorld(const engine::PointerEvent& e) const {
    const engine::Camera* camera = cam.get();
    if (!camera) return {e.screen.x, e.screen.y, 0};
    return camera->view().toWorld(e.screen, camera->sceneObject()->worldPosition().z + screenPoint.z);
}

void DragInEditor::onPress(const engine::PointerEvent& e) {
    auto& engine = Engine::current();
    container = engine.find("container");
    SceneObject* camera = engine.find("gameCam");
    cam = camera ? camera->get<engine::Camera>() : nullptr;
    LevelEditor* editor = levelEditor.get();
    if (!editor || !container || !cam || !chessBoard) {
        engine::log::warn("editor: \"" + sceneObject()->name +
                          "\" cannot move: the controller, \"container\", \"gameCam\" or \"editorBoard\" is missing");
        // With no piece picked up, onDrag and onRelease return at once for the rest of this
        // gesture.
        if (editor) editor->newPickUp = nullptr;
        return;
    }
    const Vec3 here = sceneObject()->worldPosition();
    const engine::Vec2 px = cam->worldToScreen(here);
    // Must be set before the next line, because pointerWorld reads the depth in screenPoint.z.
    screenPoint = {px.x, px.y, here.z - cam->sceneObject()->worldPosition().z};
    // Keeps the grabbed spot under the pointer. An object at x 3 pressed at x 3.4 gives -0.4, so a
    // pointer at 5.4 later puts the piece at 5.
    offset = here - pointerWorld(e);
    SceneObject* piece = pieceToMove();
    editor->newPickUp = piece;
    if (!piece) return;
    piece->setWorldPosition(here);
    if (const auto size = pieceSizeOf(piece->name)) {
        zoomx = float(size->w);
        zoomy = float(size->h);
    }
    // Uses the zoomx and zoomy just set, as does the rectangle below, so both cover the same
    // number of cells.
    fitToFootprint(piece);
    piece->setWorldPosition({here.x, here.y, kLiftedZ});
    if (SceneObject* rect = placerect.get()) fitToFootprint(rect);
    // Finds the cell under the piece first, because setCurrentGrid writes at cGridPos. Freeing a
    // placed piece's own cells here keeps it from colliding with itself on release.
    getCurrentGrid(piece);
    setCurrentGrid(piece, 0);
}

// Does without pointer events what a drag and release do; LevelEditor::placeBoard calls it for
// each block. It looks up the container itself, since there may have been no press yet.
bool DragInEditor::placeAt(int x, int y) {
    container = Engine::current().find("container");
    LevelEditor* editor = levelEditor.get();
    if (!editor || !container || !chessBoard) return false;
    SceneObject* piece = pieceToMove();
    if (!piece) return false;
    // Must come before the overlap test: forFootprint takes the footprint from the name of
    // newPickUp.
    editor->newPickUp = piece;
    const auto size = pieceSizeOf(piece->name).value_or(PieceSize{1, 1});
    zoomx = float(size.w);
    zoomy = float(size.h);
    cGridPos = {float(x), float(y)};
    // Both tests are needed, because checkIntersection also returns false for a footprint off the
    // board. On 5 columns a piece 3 wide at x 3 fails the first test, as 3 is more than 5 - 3.
    if (!footprintOnBoard() || checkIntersection()) {
        // The copy was made before the test, so a refused one is removed at once and a record
        // built in the same frame does not include it.
        Engine::current().destroyNow(piece);
        editor->newPickUp = nullptr;
        return false;
    }
    fitToFootprint(piece);
    piece->setWorldPosition(snappedCorner());
    setCurrentGrid(piece, 1);
    editor->newPickUp = nullptr;
    return true;
}

SceneObject* DragInEditor::pieceToMove() {
    SceneObject* self = sceneObject();
    // A placed piece is told from a palette piece only by this name part, which the copy receives
    // below. Renaming pieces would make a press on a placed one copy it again.
    if (self->name.find("new_") != std::string::npos) return self;
    auto& engine = Engine::current();
    if (self->name == "blocks1" && engine.find("new_blocks1")) return nullptr;  // one start block at most
    SceneObject* copy = engine.copyObject(*self, container.get());
    copy->name = "new_" + self->name;
    return copy;
}

// Works from the present scale and drawn size, so it can be repeated on the same object. For 2
// cells of 1.5 units, a picture drawn 4 wide at scale 2 gets 2 * 2 * 1.5 / 4 = 1.5 and is then
// drawn 3 wide.
void DragInEditor::fitToFootprint(SceneObject* object) const {
    const LevelEditor* editor = levelEditor.get();
    const auto* sprite = object->get<engine::Sprite>();
    const engine::Rect drawn = sprite ? sprite->renderedBounds() : engine::Rect{};
    // An object without a sprite has an empty rectangle here and ends in this branch too, which
    // keeps the divisions below from a zero size.
    if (!editor || !(drawn.w > 0 && drawn.h > 0)) {
        engine::log::warn("editor: \"" + object->name + "\" has no picture to size; it keeps its scale");
        return;
    }
    const Vec3 cell = cellSize(*editor);
    const Vec3 s = object->localScale();
    object->setLocalScale({zoomx * s.x * cell.x / drawn.w, zoomy * s.y * cell.y / drawn.h, 0});
}

void DragInEditor::onDrag(const engine::PointerEvent& e) {
    LevelEditor* editor = levelEditor.get();
    // The piece that moves may be a copy and not this object, which is only the one that was
    // pressed.
    SceneObject* piece = editor ? editor->newPickUp.get() : nullptr;
    if (!piece) return;
    const Vec3 p = pointerWorld(e) + offset;
    piece->setWorldPosition({p.x, p.y, kLiftedZ});
    getCurrentGrid(piece);
}

void DragInEditor::onRelease(const engine::PointerEvent&) {
    LevelEditor* editor = levelEditor.get();
    SceneObject* piece = editor ? editor->newPickUp.get() : nullptr;
    if (!piece) return;
    SceneObject* rect = placerect.get();
    if (rect) rect->setActive(false);
    // canplace comes from the last getCurrentGrid and covers the board's edges; the overlap is
    // tested only now, against the other pieces' marks. A deleted piece needs no unmarking, since
    // onPress freed its cells.
    if (canplace && !checkIntersection()) {
        piece->setWorldPosition(snappedCorner());
        setCurrentGrid(piece, 1);
    } else {
        // The piece may carry this very behaviour: once it is destroyed only the locals are used.
        Engine::current().destroyNow(piece);
        if (rect) rect->setWorldPosition({-999999, 0, 0});
        editor->newPickUp = nullptr;
    }
    // Runs after the piece has been snapped or destroyed, because the record is read from the
    // positions of the container's children.
    editor->recordData(false);
}

Vec3 DragInEditor::snappedCorner() const {
    const LevelEditor* editor = levelEditor.get();
    const engine::Sprite* board = chessBoard.get();
    if (!editor || !board) return {};
    const Vec3 origin = board->sceneObject()->worldPosition();
    const Vec3 cell = cellSize(*editor);
    // With the board at x -5 and cells 2 wide, column 3 begins at -5 + 3 * 2 = 1.
    return {origin.x + cGridPos.x * cell.x, origin.y + cGridPos.y * cell.y, 0};
}

void DragInEditor::getCurrentGrid(SceneObject* piece) {
    const LevelEditor* editor = levelEditor.get();
    const engine::Sprite* board = chessBoard.get();
    // Cleared first, so that a missing board or piece cannot leave an earlier true for onRelease.
    canplace = false;
    if (!editor || !board || !piece) return;
    const Vec3 origin = board->sceneObject()->worldPosition();
    const Vec3 p = piece->worldPosition();
    // With the board at x -5, 10 wide and 5 columns, a piece at 0.8 gives 5.8 / 10 * 5 = 2.9,
    // which snaps to column 3.
    cGridPos = {float(nearestCell((p.x - origin.x) / editor->frameWidth * float(editor->gridSizeX))),
                float(nearestCell((p.y - origin.y) / editor->frameHeight * float(editor->gridSizeY)))};
    canplace = footprintOnBoard();
    if (SceneObject* rect = placerect.get()) {
        rect->setActive(canplace);
        rect->setWorldPosition(snappedCorner());
    }
}

bool DragInEditor::footprintOnBoard() const {
    const LevelEditor* editor = levelEditor.get();
    // The last allowed cell leaves room for the whole footprint: on 5 columns a piece 2 wide may
    // start at x 3 but not at 4.
    return editor && cGridPos.x >= 0 && cGridPos.y >= 0 && cGridPos.x <= float(editor->gridSizeX) - zoomx &&
           cGridPos.y <= float(editor->gridSizeY) - zoomy;
}

// The size comes from the kind of newPickUp, not from zoomx and zoomy. A piece 2 by 1 at (1, 0)
// visits (1, 0) and then (2, 0); cells the stored grid does not have are skipped.
template <class Visit>
bool DragInEditor::forFootprint(Visit&& visit) const {
    LevelEditor* editor = levelEditor.get();
    SceneObject* moved = editor ? editor->newPickUp.get() : nullptr;
    const auto size = moved ? pieceSizeOf(moved->name) : std::nullopt;
    if (!size || !footprintOnBoard()) return false;
    for (int i = 0; i < size->w; ++i)
        for (int j = 0; j < size->h; ++j)
            if (int* cell = cellAt(*editor, int(cGridPos.x) + i, int(cGridPos.y) + j); cell && visit(*cell)) return true;
    return false;
}

void DragInEditor::setCurrentGrid(SceneObject*, int value) {
    forFootprint([value](int& cell) {
        cell = value;
        // Returning false keeps the walk going, so the whole footprint is written.
        return false;
    });
}

bool DragInEditor::checkIntersection() const {
    return forFootprint([](int& cell) { return cell != 0; });
}

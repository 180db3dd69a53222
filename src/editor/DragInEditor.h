// Putting pieces on the editor board: a press on a palette piece makes a copy of it, a press on a placed piece
// picks it up; the piece follows the pointer over a placement rectangle and snaps into it on release, or is
// deleted when it does not fit on the board or would overlap another piece.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

class LevelEditor;

// On the five palette pieces "blocks1" to "blocks5" and, copied with them, on every placed piece. The piece moved
// is always LevelEditor::newPickUp; overlap is tested on LevelEditor::occupied.
class DragInEditor : public engine::ComponentOf<DragInEditor> {
public:
    static constexpr const char* kTypeName = "DragInEditor";
    static constexpr float kLiftedZ = -0.02f;  // a moved piece's depth: in front of the board and the placed pieces

    engine::Handle<engine::Text> txtSize;           // "txtSize"
    engine::Handle<LevelEditor> levelEditor;        // the controller on "Canvas"
    engine::Vec3 screenPoint;                       // the pressed object's window position; z its depth from the camera
    engine::Vec3 offset;                            // pressed object minus pointer, in world units, at the press
    engine::Handle<engine::Camera> cam;             // the camera of "gameCam"
    engine::Handle<engine::SceneObject> placerect;  // "placeRect": highlights the cells the piece would take
    engine::Handle<engine::Sprite> chessBoard;      // the sprite of "editorBoard"
    float zoomx = 1;                                // footprint of the moved piece in cells
    float zoomy = 1;
    engine::Handle<engine::SceneObject> container;  // "container", set at the first press
    bool canplace = false;                          // the snapped footprint lies on the board
    engine::Vec2 cGridPos;                          // the snapped lower-left cell of the moved piece

    bool wantsPointer() const override { return true; }
    // Looks up the size label, the board, the placement rectangle and the controller.
    void onCreated() override;
    // Takes the label's size; on an empty board also a new all-free grid.
    void onHover(const engine::PointerEvent& e) override;
    void onPress(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    // Snaps the moved piece into place or deletes it, then rebuilds the record.
    void onRelease(const engine::PointerEvent& e) override;

    // Snaps the piece's lower-left corner to the nearest cell corner (cGridPos), tells whether the whole
    // footprint lies on the board (canplace) and moves the placement rectangle there, shown only when it does.
    void getCurrentGrid(engine::SceneObject* piece);
    // Writes value (1 covered, 0 free) into the footprint of newPickUp's kind at cGridPos, when that lies on the
    // board; the piece argument is not used.
    void setCurrentGrid(engine::SceneObject* piece, int value);
    // True when the footprint at cGridPos lies on the board and covers a cell already marked.
    bool checkIntersection() const;
    // A palette piece puts a copy of itself on the board with its lower-left cell at (x, y), as a drag and release
    // there would; false, and nothing is placed, when it does not fit or would overlap a piece.
    bool placeAt(int x, int y);

private:
    bool footprintOnBoard() const;
    // The world corner of the cell at cGridPos (z 0).
    engine::Vec3 snappedCorner() const;
    // Calls visit(int& cell) for each cell of newPickUp's footprint at cGridPos while it returns false; true when
    // a call returned true. Nothing is visited when the footprint is off the board or the kind is unknown.
    template <class Visit>
    bool forFootprint(Visit&& visit) const;
    engine::Vec3 pointerWorld(const engine::PointerEvent& e) const;
    // This object when it is a placed piece; else a new copy of this palette piece in the container, or none for
    // a second start block.
    engine::SceneObject* pieceToMove();
    // Scales a sprite object to the footprint zoomx by zoomy cells (its z scale becomes 0).
    void fitToFootprint(engine::SceneObject* object) const;
};

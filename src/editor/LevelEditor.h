// The level editor's controller: the board size, the placed pieces, the level record they make, and the switch
// between the editing view and the test view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "puzzle/board.h"

class SolveStatus;

// On the scene object "Canvas". Board coordinates: cell (0, 0) is the lower-left cell, x to the right, y upward;
// a piece's position is its lower-left corner, the board's position the lower-left corner of cell (0, 0).
class LevelEditor : public engine::ComponentOf<LevelEditor> {
public:
    static constexpr const char* kTypeName = "LevelEditor";
    // What the record field shows while the board is not a valid level.
    static constexpr const char* kNoLevel = "level map is empty or without the startBlock";
    static constexpr int kSmallestSize = 5;  // Minus stops here
    static constexpr int kLargestSize = 20;  // plus stops here
    static constexpr int kDefaultSize = 3;   // an empty size label means this

    engine::Handle<engine::Text> txtSize;           // "txtSize": the grid size as a decimal integer, read on every change
    engine::Handle<engine::SceneObject> container;  // "container": every placed piece, in placement order
    int gridSizeX = kDefaultSize;                   // board size in cells, always set together from the label
    int gridSizeY = kDefaultSize;
    float frameWidth = 0;                             // world size of the board sprite; a cell is frameWidth / gridSizeX wide
    float frameHeight = 0;                            // and frameHeight / gridSizeY high
    engine::Handle<engine::SceneObject> chessBoard;   // "editorBoard": the board sprite
    engine::Handle<engine::TextField> jsonField;      // "JsonField": the record text or kNoLevel
    engine::Handle<engine::SceneObject> editorScene;  // the editing view (scene setting)
    engine::Handle<engine::SceneObject> testScene;    // the test view (scene setting)
    bool isTesting = true;                            // true while the editing view is shown
    engine::Handle<engine::Text> playText;            // the play/edit button's label (scene setting)
    std::vector<std::vector<int>> occupied;           // [x][y]: 1 where a placed piece covers the cell
    engine::Handle<engine::SceneObject> newPickUp;    // the piece being dragged
    std::optional<nlohmann::ordered_json> tempLevel;  // the last valid record; none while the board is not a level
    engine::Handle<engine::Text> codeText;            // "txtCode": the code of the last valid record

    // Set-up: finds the editor's objects, reads the size label (empty: 3) and makes an all-free grid.
    void onCreated() override;
    // Leaving the editor: the record under test and a won test's lock stay behind in the editor.
    void onDestroyed() override;
    // The placed pieces follow the board when a new layout (a resized or turned window) moves it.
    void onFrame() override;

    // The size buttons: one cell more (up to 20) or less (down to 5), then a cleared board; nothing at the limit.
    void plus();
    void Minus();
    // Removes every placed piece (at the end of the frame), takes the label's size with an all-free grid and
    // shows kNoLevel.
    void clearAll();
    // Editing view: shows the test view playing the last valid record (nothing while there is none). Test view:
    // back to editing.
    void play();
    // Rebuilds the record from the placed pieces and shows it, or kNoLevel when the board is empty, has no start
    // block, has a piece off the board, or isForce is set.
    void recordData(bool isForce);
    // No effect: the editor keeps nothing of its own; the record is copied out of the field.
    void save();
    // Puts the board of the record or code in the field on the board to edit; one the editor cannot make (not
    // square, the exit inside the board) or no board at all is refused with the reason on the solver's line.
    void load();

    // The board of a record or a code as the editor can edit it, or why not.
    struct BoardRead {
        std::optional<puzzle::Board> board;
        std::string why;
    };
    static BoardRead boardOfText(const std::string& text);
    // Clears the board to the board's size and places its blocks.
    void placeBoard(const puzzle::Board& board);
    // The code label: its code goes on the clipboard.
    void copyCode();

    // A new all-free grid of the current size.
    std::vector<std::vector<int>> freeGrid() const;

private:
    void setSize(int size);
    void showCode(const std::string& code);
    std::string code_;  // the code of the last valid record; empty while there is none
    void showView(bool testing);

    engine::Handle<SolveStatus> solveStatus_;  // the solver's line beside the record, when the scene has one
    std::optional<engine::Vec3> boardSeenAt_;  // the board sprite's world position last frame
};

// The grid size a size label holds: its whole number; an empty or unreadable label, or one outside 1..20, gives
// 3 (with a log line for an unreadable one) and is rewritten to "3".
int gridSizeOf(engine::Text* label);

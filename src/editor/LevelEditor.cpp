// The editor's controller: set-up, size buttons, clearing, the record of the placed pieces, and the view switch.
#include "editor/LevelEditor.h"

#include <charconv>
#include <utility>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "editor/BlockLevel.h"
#include "editor/DragInEditor.h"
#include "editor/PieceCells.h"
#include "editor/SolveStatus.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "puzzle/board.h"
#include "puzzle/record.h"
#include "puzzle/share_code.h"
#include "services/Localization.h"

using engine::Engine;
using engine::SceneObject;

namespace {
// A missing object and a missing component both give nullptr and one warning; set-up goes on, and
// the users of the handles check them.
template <class T>
T* componentOf(const char* objectName) {
    SceneObject* o = Engine::current().find(objectName);
    T* component = o ? o->get<T>() : nullptr;
    if (!component) engine::log::warn(std::string("editor: no \"") + objectName + "\" with a " + T::kTypeName + " in the scene");
    return component;
}
}  // namespace

int gridSizeOf(engine::Text* label) {
    if (!label) return LevelEditor::kDefaultSize;
    const std::string& text = label->text;
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole label must be the number: "7x" stops early and " 7" fails at the blank, so both
    // count as unreadable.
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (whole && size >= 1 && size <= puzzle::kMaxSide) return size;
    if (!text.empty()) engine::log::warn("editor: the size label \"" + text + "\" is not a whole number of 1 to 20; the board is 3 cells");
    // Writing the default back makes the next reading valid, so the warning is not repeated on
    // every hover.
    label->text = std::to_string(LevelEditor::kDefaultSize);
    return LevelEditor::kDefaultSize;
}

void LevelEditor::onCreated() {
    auto& e = Engine::current();
    // Comes early because labels written later take their words from Localization.
    GameManager::getInstance().init();  // the run's language for the editor's own localization
    container = e.find("container");
    txtSize = componentOf<engine::Text>("txtSize");
    jsonField = componentOf<engine::TextField>("JsonField");
    chessBoard = e.find("editorBoard");
    if (const auto* sprite = componentOf<engine::Sprite>("editorBoard")) {
        // The board's world size is measured here once; cell sizes everywhere in the editor are
        // derived from it.
        const engine::Rect bounds = sprite->renderedBounds();
        frameWidth = bounds.w;
        frameHeight = bounds.h;
    }
    if (!container) engine::log::warn("editor: no \"container\" in the scene; pieces cannot be placed");
    if (SceneObject* line = e.find("txtSolve")) solveStatus_ = line->get<SolveStatus>();
    codeText = componentOf<engine::Text>("txtCode");
    gridSizeX = gridSizeY = gridSizeOf(txtSize.get());
    occupied = freeGrid();
    // The callback holds a handle instead of this, so a query after the editor is gone yields an
    // empty value.
    e.publish("editor", [self = engine::Handle<LevelEditor>(this)] {
        LevelEditor* editor = self.get();
        if (!editor) return nlohmann::json();
        return nlohmann::json{{"size", editor->gridSizeX},
                              {"testing", !editor->isTesting},
                              {"record", editor->jsonField ? editor->jsonField->text() : ""},
                              {"solver", editor->solveStatus_ ? editor->solveStatus_->line() : ""},
                              {"moves", editor->solveStatus_ ? editor->solveStatus_->moves() : -1},
                              {"code", editor->code_},
                              {"won", GameData::getInstance().isWin}};
    });
}

void LevelEditor::onDestroyed() {
    auto& g = GameData::getInstance();
    g.isTesting = false;
    g.isLock = false;
}

std::vector<std::vector<int>> LevelEditor::freeGrid() const {
    // Negative sizes are raised to 0 before the cast, which would otherwise turn them into huge
    // unsigned counts.
    return std::vector<std::vector<int>>(static_cast<size_t>(std::max(gridSizeX, 0)),
                                         std::vector<int>(static_cast<size_t>(std::max(gridSizeY, 0)), 0));
}

void LevelEditor::onFrame() {
    const SceneObject* board = chessBoard.get();
    if (!board) return;
    const engine::Vec3 now = board->worldPosition();
    // Nothing moves on the first frame, when there is no earlier position. If the board goes from
    // x 0 to 2, a piece at 3 goes to 5 and so stays over the same cell.
    if (boardSeenAt_ && *boardSeenAt_ != now)
        if (SceneObject* pieces = container.get())
            for (const auto& piece : pieces->children()) piece->setWorldPosition(piece->worldPosition() + (now - *boardSeenAt_));
    boardSeenAt_ = now;
}

void LevelEditor::setSize(int size) {
    // The label must be written first, because clearAll takes the size from it.
    if (engine::Text* label = txtSize.get()) label->text = std::to_string(size);
    clearAll();
}

void LevelEditor::plus() {
    const int v = gridSizeOf(txtSize.get());
    // Works from the label, so an empty one counts as 3 and becomes 4; Minus does nothing there,
    // since 3 is already below its limit.
    if (v < kLargestSize) setSize(v + 1);
}

void LevelEditor::Minus() {
    const int v = gridSizeOf(txtSize.get());
    if (v > kSmallestSize) setSize(v - 1);
}

void LevelEditor::clearAll() {
    auto& e = Engine::current();
    if (SceneObject* pieces = container.get())
        for (const auto& piece : pieces->children()) e.destroy(piece.get());
    gridSizeX = gridSizeY = gridSizeOf(txtSize.get());
    occupied = freeGrid();
    recordData(true);
}

void LevelEditor::recordData(bool isForce) {
    // Dropped first, so a board that turns out not to be a level leaves no older record for play
    // to start.
    tempLevel.reset();
    SceneObject* board = chessBoard.get();
    const engine::Vec3 origin = board ? board->worldPosition() : engine::Vec3{};
    nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
    nlohmann::ordered_json exit = nlohmann::ordered_json::object();
    bool invalid = false;
    std::optional<size_t> startIndex;
    if (SceneObject* pieces = container.get())
        for (const auto& piece : pieces->children()) {
            if (piece->destroyRequested()) continue;  // cleared this frame: no longer on the board
            const engine::Vec3 p = piece->worldPosition();
            // The cell is worked out from the world position relative to the board, so it stays
            // right after onFrame has shifted both.
            const int x = nearestCell((p.x - origin.x) / frameWidth * gridSizeX);
            const int y = nearestCell((p.y - origin.y) / frameHeight * gridSizeY);
            if (x < 0 || y < 0 || x >= gridSizeX || y >= gridSizeY) invalid = true;
            const PieceSize size = pieceSizeOf(piece->name).value_or(PieceSize{});
            if (piece->name == "new_blocks1") {
                // The exit's column is one past the last: on a board of 6 with the start block in
                // row 2 it is (6, 2).
                exit = ExitArea{gridSizeX, y}.SaveToJSON();
                // Taken before the push below, so it is the index the start block is about to get.
                startIndex = blocks.size();
            }
            blocks.push_back(BlockNode{size.w, size.h, x, y}.SaveToJSON());
        }
    if (blocks.empty()) invalid = true;
    // The start block has to be first, as placeBoard treats block 0 as the start. Swapping moves
    // the former first block into its place: A, B, S becomes S, B, A.
    if (startIndex && *startIndex > 0) std::swap(blocks[*startIndex], blocks[0]);
    BlockLevel level;
    level.b = std::move(blocks);
    level.e = std::move(exit);
    level.w = gridSizeX;
    level.h = gridSizeY;
    const nlohmann::ordered_json record = level.SaveToJSON();
    // The solver's line receives the record even when it is refused below, together with whether
    // there is a start block.
    if (SolveStatus* status = solveStatus_.get()) status->show(record, startIndex.has_value());
    engine::TextField* field = jsonField.get();
    // isForce lets clearAll show an empty board whatever the container still holds.
    if (invalid || !startIndex || isForce) {
        if (field) field->setText(kNoLevel);
        showCode("");
        return;
    }
    if (field) field->setText(record.dump());
    tempLevel = record;
    showCode(puzzle::shareCode(puzzle::boardOf(nlohmann::json(record))));
}

void LevelEditor::showCode(const std::string& code) {
    code_ = code;
    if (engine::Text* label = codeText.get()) label->text = code.empty() ? "" : Localization::Get("lbCode") + " " + code;
}

void LevelEditor::copyCode() {
    // Does nothing without a valid level's code or when the clipboard copy fails. Otherwise the
    // label shows the notice until showCode next writes it.
    if (code_.empty() || !engine::platform::copyText(code_)) return;
    engine::log::info("editor: the code " + code_ + " is on the clipboard");
    if (engine::Text* label = codeText.get()) label->text = Localization::Get("codeCopied") + " " + code_;
}

void LevelEditor::showView(bool testing) {
    // The test view first: showing it starts its board build, which reads the record at the end of the frame.
    if (SceneObject* view = testScene.get()) view->setActive(testing);
    if (SceneObject* view = editorScene.get()) view->setActive(!testing);
    if (engine::Text* label = playText.get()) label->text = Localization::Get(testing ? "btnEdit" : "btnStart");
    // True means the editing view is shown, the reverse of the parameter.
    isTesting = !testing;
}

void LevelEditor::play() {
    // This is the test view, where the button leads back to editing; the stored record is left as
    // it is.
    if (!isTesting) {
        showView(false);
        return;
    }
    if (!tempLevel) return;
    showView(true);
    auto& g = GameData::getInstance();
    g.isTesting = true;
    // Stored after the view switch, which is early enough because the board build started there
    // reads it at the end of this frame.
    g.testData = nlohmann::json(*tempLevel);
}

void LevelEditor::save() { engine::log::info("editor: nothing is saved here; copy the record from the field into a catalogue"); }

void LevelEditor::load() {
    engine::TextField* field = jsonField.get();
    const std::string text = field ? field->text() : "";
    const BoardRead read = boardOfText(text);
    // A refusal returns before placeBoard, so the pieces already on the board stay.
    if (!read.board) {
        engine::log::warn("editor: the field holds no board to edit: " + read.why);
        if (SolveStatus* status = solveStatus_.get()) status->say(read.why);
        return;
    }
    placeBoard(*read.board);
    engine::log::info("editor: the board of the field is on the board to edit");
}

LevelEditor::BoardRead LevelEditor::boardOfText(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {std::nullopt, "the field is empty: paste a record or a code into it"};
    puzzle::Board board;
    // The first character that is not blank decides: a brace starts a record, anything else is
    // read as a share code.
    if (text[first] == '{') {
        const puzzle::RecordReading reading = puzzle::readRecord(text);
        if (!reading.accepted()) return {std::nullopt, reading.refusal};
        board = reading.board;
    } else {
        const puzzle::CodeReading reading = puzzle::readShareCode(text);
        if (!reading.board) return {std::nullopt, reading.refusal};
        board = *reading.board;
    }
    if (const std::string why = puzzle::checkEditorRecord(board); !why.empty()) return {std::nullopt, why};
    // Both sides must agree and lie within the size buttons' limits, because the size label holds
    // only one number.
    if (board.w != board.h || board.w < kSmallestSize || board.w > kLargestSize)
        return {std::nullopt, "the editor makes square boards of " + std::to_string(kSmallestSize) + " to " + std::to_string(kLargestSize) +
                                  " cells; this one is " + std::to_string(board.w) + " x " + std::to_string(board.h)};
    return {board, ""};
}

void LevelEditor::placeBoard(const puzzle::Board& board) {
    // Sets the size and empties the board first, so that placeAt tests each block against the
    // right grid.
    setSize(board.w);
    for (size_t i = 0; i < board.blocks.size(); ++i) {
        const puzzle::Block& b = board.blocks[i];
        // The first block is the start block whatever its size. For the others the tests run in
        // order: 2 by 1 gives 2, 1 by 2 fails the width test and gives 3, 3 by 1 gives 4, and the
        // rest give 5.
        const int kind = i == 0 ? 1 : b.w == 2 ? 2 : b.h == 2 ? 3 : b.w == 3 ? 4 : 5;  // the palette's "blocks1".."blocks5"
        SceneObject* palette = Engine::current().find("blocks" + std::to_string(kind));
        auto* drag = palette ? palette->get<DragInEditor>() : nullptr;
        // A block that cannot be placed is logged and left out, and the remaining ones are still
        // tried.
        if (!drag || !drag->placeAt(b.x, b.y)) engine::log::warn("editor: block " + std::to_string(i) + " could not be placed");
    }
    // placeAt does not touch the record, so it is built once here from all placed pieces,
    // replacing the kNoLevel text that setSize left.
    recordData(false);
}

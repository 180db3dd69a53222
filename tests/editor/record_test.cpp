// The editor's record: boards laid out with pointer drags give the level records the game reads, in the editor's
// key order; the size buttons and the clear button.
#include <nlohmann/json.hpp>

#include "EditorHarness.h"
#include "editor/BlockLevel.h"
#include "editor/SolveStatus.h"
#include "puzzle/record.h"
#include "puzzle/share_code.h"

namespace {
// The 6 x 6 example: the start block at (0, 2), a long vertical block at (3, 0), a horizontal block at (1, 5).
constexpr const char* kExample =
    R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":0,"w":1,"h":3},{"x":1,"y":5,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})";

// A palette piece and the cell its lower-left corner is dropped on.
struct Placement {
    const char* piece;
    int x, y;
};

// The drops are made in the order listed, which decides the order of blocks in the record. The
// record is compared as text, so its spacing and key order count.
struct LayoutCase {
    const char* name;
    std::vector<Placement> drops;
    const char* record;
};

// GoogleTest finds this function through the parameter's type, so it has to stay in the same
// namespace as LayoutCase. It prints the name in place of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

// BlockNode is filled as w, h, x, y but written as x, y, w, h. That is not alphabetical order, so
// the JSON type has to keep insertion order; the default nlohmann type would sort the keys and
// change the text.
TEST(RecordClasses, WriteTheirKeysInTheRecordsOrder) {
    BlockLevel level;
    level.b.push_back(BlockNode{2, 1, 0, 2}.SaveToJSON());
    level.e = ExitArea{6, 2}.SaveToJSON();
    level.w = level.h = 6;
    EXPECT_EQ(level.SaveToJSON().dump(), R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
}

class EditorLayout : public EditorHarness, public ::testing::WithParamInterface<LayoutCase> {};

// The text goes full circle: the editor writes it, the game's reader accepts it without a note,
// and the game's writer gives back the same characters. A change to either writer alone breaks the
// last comparison.
TEST_P(EditorLayout, PointerDropsGiveTheRecordAndTheGameReadsItAsItStands) {
    // The cells in kLayouts and the exit at x 6 hold for a 6 x 6 board only.
    ASSERT_EQ(editor().gridSizeX, 6);
    for (const Placement& p : GetParam().drops) drop(p.piece, float(p.x), float(p.y));
    EXPECT_EQ(record(), GetParam().record);
    ASSERT_TRUE(editor().tempLevel);
    const puzzle::RecordReading reading = puzzle::readRecord(record());
    EXPECT_TRUE(reading.accepted()) << reading.refusal;
    EXPECT_TRUE(reading.notes.empty());
    EXPECT_EQ(puzzle::checkEditorRecord(reading.board), "");
    EXPECT_EQ(puzzle::writeRecord(reading.board), record());  // the game's writer agrees, key for key
}

// The start block has to be first in a record because the game tells it by its index. The editor
// swaps it with the first piece and does not shift the others: drops of blocks5, blocks2, blocks1
// are written as blocks1, blocks2, blocks5.
const LayoutCase kLayouts[] = {
    {"TheExampleInPlacementOrder", {{"blocks1", 0, 2}, {"blocks5", 3, 0}, {"blocks2", 1, 5}}, kExample},
    // A start block placed last comes first; the block that was first takes its place.
    {"StartBlockPlacedLast",
     {{"blocks5", 3, 0}, {"blocks2", 1, 5}, {"blocks1", 0, 2}},
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":5,"w":2,"h":1},{"x":3,"y":0,"w":1,"h":3}],"e":{"x":6,"y":2},"w":6,"h":6})"},
    {"AllFivePieces",
     {{"blocks3", 5, 0}, {"blocks1", 0, 3}, {"blocks4", 0, 0}, {"blocks5", 4, 2}, {"blocks2", 2, 5}},
     R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":5,"y":0,"w":1,"h":2},{"x":0,"y":0,"w":3,"h":1},{"x":4,"y":2,"w":1,"h":3},{"x":2,"y":5,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})"},
};
// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the list.
INSTANTIATE_TEST_SUITE_P(Drops, EditorLayout, ::testing::ValuesIn(kLayouts), [](const auto& c) { return std::string(c.param.name); });

class EditorRecord : public EditorHarness {};

// Without a start block the field shows kNoLevel and tempLevel stays empty, and the play button
// then does nothing: the editor view is still there.
TEST_F(EditorRecord, BoardsWithoutAStartBlockShowTheMessageAndCannotBePlayed) {
    drop("blocks2", 1, 1);
    drop("blocks3", 4, 2);
    EXPECT_EQ(record(), LevelEditor::kNoLevel);
    EXPECT_FALSE(editor().tempLevel);
    tap("btnPlay");
    EXPECT_TRUE(editor().isTesting);  // still editing
    EXPECT_TRUE(eng->find("editorView"));
}

// The exit is not placed by hand. Its x is the board width, one past the last column, and its y is
// the row of the start block: (9, 7) for a start block at (4, 7) on a board of 9.
TEST_F(EditorRecord, TheExitFollowsTheBoardWidthAndTheStartRow) {
    sizeTo(9);
    drop("blocks1", 4, 7);
    EXPECT_EQ(record(), R"({"b":[{"x":4,"y":7,"w":2,"h":1}],"e":{"x":9,"y":7},"w":9,"h":9})");
}

// A new size makes old positions meaningless, so each real change empties the board, the record
// and the grid. A press at either limit changes no size and must therefore leave the pieces alone.
TEST_F(EditorRecord, SizeButtonsStopAtFiveAndTwentyAndEveryChangeClearsTheBoard) {
    drop("blocks1", 0, 2);
    ASSERT_TRUE(editor().tempLevel);
    tap("btnMinus");
    EXPECT_EQ(editor().gridSizeX, 5);
    EXPECT_EQ(editor().gridSizeY, 5);
    EXPECT_EQ(editor().txtSize->text, "5");
    EXPECT_EQ(record(), LevelEditor::kNoLevel);
    EXPECT_FALSE(editor().tempLevel);
    frames(1);
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(editor().occupied.size(), 5u);

    // At 5, Minus changes nothing and clears nothing.
    drop("blocks1", 0, 2);
    tap("btnMinus");
    EXPECT_EQ(editor().txtSize->text, "5");
    EXPECT_EQ(placed().size(), 1u);
    EXPECT_TRUE(editor().tempLevel);

    sizeTo(20);
    EXPECT_EQ(editor().txtSize->text, "20");
    // The farthest cell that still fits: the 2-wide block covers columns 18 and 19 of the top row.
    drop("blocks1", 18, 19);
    tap("btnPlus");
    EXPECT_EQ(editor().txtSize->text, "20");
    // The record outlives the press on Plus, which shows that nothing was cleared at the upper
    // limit.
    EXPECT_EQ(record(), R"({"b":[{"x":18,"y":19,"w":2,"h":1}],"e":{"x":20,"y":19},"w":20,"h":20})");
}

TEST_F(EditorRecord, ClearRemovesEveryPieceAtTheEndOfTheFrameAndFreesTheGrid) {
    drop("blocks1", 0, 2);
    drop("blocks5", 3, 0);
    tap("btnClear");
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(record(), LevelEditor::kNoLevel);
    for (const auto& column : editor().occupied)
        for (int cell : column) EXPECT_EQ(cell, 0);
    // A drop on taken cells would be refused and the piece deleted, so a piece that stays proves
    // the cells were freed.
    drop("blocks5", 3, 0);  // the old piece's cells are free again
    EXPECT_EQ(placed().size(), 1u);
}

// gridSizeOf() also writes the size it settled on back into the label, so the label and the board
// agree. An empty label quietly gives 3; text, fractions, 0 and 21 give 3 as well, but with a log
// line.
TEST(EditorSizeLabel, ReadsWholeNumbersAndFallsBackToThreeWithALogLine) {
    struct Case {
        std::string text;
        int size;
        bool logged;
    };
    for (const Case& c : std::vector<Case>{
             {"", 3, false}, {"7", 7, false}, {"20", 20, false}, {"abc", 3, true}, {"6.5", 3, true}, {"0", 3, true}, {"21", 3, true}}) {
        // The log is cleared for each case, or the line from "abc" would still be found in the
        // later ones.
        engine::log::clear();
        engine::Text label;
        label.text = c.text;
        EXPECT_EQ(gridSizeOf(&label), c.size) << c.text;
        EXPECT_EQ(label.text, std::to_string(c.size)) << c.text;
        EXPECT_EQ(engine::log::contains("size label"), c.logged) << c.text;
    }
}

// The mark object exists all the time; only its picture is switched on and off with the level.
TEST_F(EditorRecord, TheExitIsDrawnBesideTheBoardInTheStartBlocksRowWhileTheBoardIsALevel) {
    engine::SceneObject* mark = eng->find("exitMark");
    ASSERT_NE(mark, nullptr);
    const auto* picture = mark->get<engine::Sprite>();
    frames(1);
    EXPECT_FALSE(picture->enabled());
    drop("blocks1", 1, 4);
    EXPECT_TRUE(picture->enabled());
    // Columns run from 0 to 5, so cell (6, 4) is the first one outside the board, level with the
    // start block.
    EXPECT_EQ(mark->worldPosition(), cellCorner(6, 4));
    EXPECT_NEAR(picture->renderedBounds().w, editor().frameWidth / 6, 1e-3);
    drop(placed()[0], 9, 9);  // the start block taken off: no level, no exit
    frames(1);
    EXPECT_FALSE(picture->enabled());
}

// A record or a code pasted into the field and loaded with the load button is put on the board to edit: the same
// record comes back, with its code; what the editor cannot edit is refused on the solver's line.
TEST_F(EditorRecord, ARecordOrACodeInTheFieldIsLoadedOntoTheBoard) {
    // The size of 9 differs from the editor's starting 6, so the load has to resize the board as
    // well as place the pieces.
    const std::string record9 =
        R"({"b":[{"x":4,"y":7,"w":2,"h":1},{"x":6,"y":6,"w":1,"h":3},{"x":0,"y":0,"w":3,"h":1}],"e":{"x":9,"y":7},"w":9,"h":9})";
    const puzzle::Board board = *puzzle::parseRecord(record9);
    for (const std::string& text : {record9, puzzle::shareCode(board)}) {
        // Going to 5 empties the board and changes its size, so the second pass cannot succeed on
        // what the first one left behind.
        sizeTo(5);
        editor().jsonField->setText(text);
        tap("btnLoad");
        frames(2);
        EXPECT_EQ(editor().gridSizeX, 9) << text;
        const auto loaded = puzzle::parseRecord(record());
        ASSERT_TRUE(loaded) << record();
        // The boards are compared, not the texts, because the input may be a code and not a
        // record.
        EXPECT_TRUE(puzzle::sameBoard(*loaded, board)) << text << " -> " << record();
        EXPECT_NE(eng->find("txtCode")->get<engine::Text>()->text.find(puzzle::shareCode(board)), std::string::npos);
    }
    struct Refused {
        std::string text, why;
    };
    // The third case is a well-formed code for a 6 x 5 board: it can be read, but the editor has a
    // single size for both sides. The last one is valid JSON without any block to serve as the
    // start block.
    for (const Refused& r : std::vector<Refused>{{"", "the field is empty"},
                                                 {"ZZZZ", "typing mistake"},
                                                 {puzzle::shareCode({6, 5, {{0, 2, 2, 1}}, 6, 2}), "square boards"},
                                                 {R"({"b":[],"w":6,"h":6})", "start block"}}) {
        editor().jsonField->setText(r.text);
        tap("btnLoad");
        frames(1);
        const std::string line = eng->find("txtSolve")->get<SolveStatus>()->line();
        EXPECT_NE(line.find(r.why), std::string::npos) << r.text << ": " << line;
    }
}

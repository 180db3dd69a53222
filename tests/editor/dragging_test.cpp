// Editor piece dragging: what snaps into place, what is refused and deleted, and the occupancy grid.
#include "EditorHarness.h"

namespace {
int occupiedCells(const LevelEditor& e) {
    int n = 0;
    for (const auto& column : e.occupied)
        for (int cell : column) n += cell;
    return n;
}
}  // namespace

class EditorDragging : public EditorHarness {};

TEST_F(EditorDragging, APaletteCopyFollowsThePointerInFrontOverThePlacementRectangleAndSnapsToItsCells) {
    engine::SceneObject* palette = eng->find("blocks4");
    const engine::Vec3 from = centreOf(palette);
    auto& in = eng->input();
    renderer->render();
    in.pointerDown(0, toScreen(from));
    frames(1);
    const engine::Vec3 over = cellCorner(2.2f, 3.1f) + (from - palette->worldPosition());
    in.pointerMove(0, toScreen(over));
    frames(1);
    engine::SceneObject* piece = editor().newPickUp.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->name, "new_blocks4");
    EXPECT_EQ(piece->parent(), container());
    EXPECT_FLOAT_EQ(piece->worldPosition().z, DragInEditor::kLiftedZ);
    const float cell = editor().frameWidth / 6;
    const engine::Rect drawn = piece->get<engine::Sprite>()->renderedBounds();
    EXPECT_NEAR(drawn.w, 3 * cell, 1e-3);  // scaled to its footprint on this board
    EXPECT_NEAR(drawn.h, cell, 1e-3);
    engine::SceneObject* rect = eng->find("placeRect");
    ASSERT_NE(rect, nullptr);  // shown: the footprint lies on the board
    EXPECT_NEAR(rect->worldPosition().x, cellCorner(2, 3).x, 1e-3);
    EXPECT_NEAR(rect->get<engine::Sprite>()->renderedBounds().w, 3 * cell, 1e-3);
    in.pointerUp(0, toScreen(over));
    frames(1);
    EXPECT_EQ(piece->worldPosition(), cellCorner(2, 3));
    EXPECT_EQ(eng->find("placeRect"), nullptr);  // hidden at every release
    EXPECT_EQ(occupiedCells(editor()), 3);
    EXPECT_EQ(editor().occupied[2][3] + editor().occupied[3][3] + editor().occupied[4][3], 3);
}

// A drop the editor refuses deletes the dropped piece, leaves the others and the grid as they were, and rebuilds
// the record.
struct RefusalCase {
    const char* name;
    int size;
    std::vector<std::tuple<const char*, float, float>> before;  // accepted drops first
    const char* piece;
    float x, y;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class EditorRefusal : public EditorHarness, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EditorRefusal, DeletesTheDroppedPieceAndKeepsTheRest) {
    const RefusalCase& c = GetParam();
    sizeTo(c.size);
    for (const auto& [piece, x, y] : c.before) drop(piece, x, y);
    const size_t kept = placed().size();
    ASSERT_EQ(kept, c.before.size());
    const int cells = occupiedCells(editor());
    const std::string recordBefore = record();
    drop(c.piece, c.x, c.y);
    EXPECT_EQ(placed().size(), kept);
    EXPECT_EQ(occupiedCells(editor()), cells);
    EXPECT_EQ(record(), recordBefore);
    EXPECT_FALSE(editor().newPickUp);
    EXPECT_EQ(eng->find("placeRect"), nullptr);
}

const RefusalCase kRefusals[] = {
    {"TwoCellsWideAtTheLastColumnOfFive", 5, {{"blocks1", 0, 0}}, "blocks2", 4, 2},
    {"ThreeHighReachingOverTheTop", 6, {{"blocks1", 0, 2}}, "blocks5", 2, 4},
    {"LeftOfTheBoard", 6, {{"blocks1", 0, 2}}, "blocks3", -1, 2},
    {"StillOnThePalette", 6, {{"blocks1", 0, 2}}, "blocks4", -99, -99},
    {"OverlappingOneCellOfAnother", 6, {{"blocks1", 0, 2}, {"blocks5", 3, 0}}, "blocks4", 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Drops, EditorRefusal, ::testing::ValuesIn(kRefusals), [](const auto& c) { return std::string(c.param.name); });

TEST_F(EditorDragging, ATapOnThePaletteMakesNoPieceAndAFreshCopyLeftOffTheBoardIsDeleted) {
    press("blocks2");  // press and release on the palette: the copy never reached the board
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(record(), LevelEditor::kNoLevel);
}

TEST_F(EditorDragging, APlacedPieceDroppedBackOnItsOwnCellsStaysAndOneDroppedOffTheBoardIsRemoved) {
    drop("blocks1", 0, 2);
    drop("blocks5", 3, 0);
    engine::SceneObject* tall = placed()[1];
    drop(tall, 3, 1);  // its own cells were freed at the press: (3, 0) to (3, 2) overlaps only itself
    ASSERT_EQ(placed().size(), 2u);
    EXPECT_EQ(tall->worldPosition(), cellCorner(3, 1));
    EXPECT_EQ(editor().occupied[3][0], 0);
    EXPECT_EQ(editor().occupied[3][3], 1);
    drop(tall, 9, 9);  // off the board: this is how a piece is taken off
    EXPECT_EQ(placed().size(), 1u);
    EXPECT_EQ(occupiedCells(editor()), 2);
    EXPECT_EQ(record(), R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
    drop(placed()[0], 9, 9);  // without its start block the board is no level
    EXPECT_EQ(record(), LevelEditor::kNoLevel);
    EXPECT_FALSE(editor().tempLevel);
}

TEST_F(EditorDragging, OnlyOneStartBlockUntilItIsTakenOff) {
    drop("blocks1", 0, 2);
    drop("blocks1", 2, 4);  // the palette refuses a second one: nothing moves, the record stays
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(placed()[0]->worldPosition(), cellCorner(0, 2));
    drop(placed()[0], -5, 0);
    ASSERT_TRUE(placed().empty());
    drop("blocks1", 2, 4);
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(record(), R"({"b":[{"x":2,"y":4,"w":2,"h":1}],"e":{"x":6,"y":4},"w":6,"h":6})");
}

TEST_F(EditorDragging, AHalfWayPositionSnapsToTheEvenCell) {
    drop("blocks3", 2.5f, 0);
    drop("blocks3", 1.5f, 3);  // between 1 and 2: the even one
    ASSERT_EQ(placed().size(), 2u);
    EXPECT_EQ(placed()[0]->worldPosition(), cellCorner(2, 0));
    EXPECT_EQ(placed()[1]->worldPosition(), cellCorner(2, 3));
}

TEST_F(EditorDragging, PlacedPiecesFollowTheBoardWhenTheWindowIsResizedAndTheRecordStays) {
    drop("blocks1", 0, 3);
    drop("blocks5", 4, 2);
    const std::string before = record();
    ASSERT_NE(before.find("\"x\":4,\"y\":2"), std::string::npos) << before;
    window->resize({1280, 720});  // landscape: the board moves beside its palette
    frames(2);
    renderer->render();
    editor().recordData(false);
    EXPECT_EQ(record(), before);
    drop(container()->child(0), 1, 3);  // and a piece is dragged on the new layout as before
    EXPECT_NE(record().find("\"x\":1,\"y\":3"), std::string::npos) << record();
}

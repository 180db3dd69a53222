// The editor's test view: play and edit switch the views, the game's own board is built from the editor's record
// and won through pointer drags, and the test cube lights up and restarts the board.
#include <SDL.h>

#include "EditorHarness.h"
#include "core/GameData.h"
#include "editor/TestBoard.h"
#include "puzzle/board.h"

namespace {
// A 6 x 6 board with all five pieces, won in three moves: the long horizontal block two cells left, the long
// vertical block two cells down, the start block four cells right.
constexpr const char* kThreeMoves =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":5,"w":2,"h":1},{"x":5,"y":0,"w":1,"h":2},{"x":2,"y":0,"w":3,"h":1},{"x":4,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";
}  // namespace

class EditorTestView : public EditorHarness {
protected:
    void layOutThreeMoves() {
        drop("blocks1", 0, 3);
        drop("blocks2", 3, 5);
        drop("blocks3", 5, 0);
        drop("blocks4", 2, 0);
        drop("blocks5", 4, 2);
        ASSERT_EQ(record(), kThreeMoves);
    }
    // Presses play (or edit) and lets the board be built at the end of the frame.
    void playOrEdit() {
        tap("btnPlay");
        frames(2);
        renderer->render();
    }
    std::string buttonLabel() const { return editor().playText->text; }
    engine::Color cubeColour() const { return eng->find("testCube")->get<engine::Sprite>()->color; }
    // The blocks of the test board as the cells and sizes of a board, in record order.
    std::vector<puzzle::Block> builtBlocks() const {
        std::vector<puzzle::Block> out;
        const float t = GameData::getInstance().tileWidth * boardScale();
        for (engine::SceneObject* b : blocks()) {
            const auto [x, y] = cellOf(b);
            const engine::Rect r = b->get<engine::Sprite>()->renderedBounds();
            out.push_back({x, y, int(std::lround(r.w / t)), int(std::lround(r.h / t))});
        }
        return out;
    }
    engine::SceneObject* block(const char* type) const {
        for (engine::SceneObject* b : blocks())
            if (b->name == type) return b;
        return nullptr;
    }
};

TEST_F(EditorTestView, PlayShowsTheGameBoardOfTheRecordAndEditGoesBack) {
    layOutThreeMoves();
    playOrEdit();
    EXPECT_FALSE(editor().isTesting);
    EXPECT_EQ(buttonLabel(), "EDIT");
    EXPECT_EQ(eng->find("editorView"), nullptr);
    ASSERT_NE(eng->find("testView"), nullptr);
    EXPECT_TRUE(GameData::getInstance().isTesting);
    EXPECT_EQ(builtBlocks(), puzzle::boardOf(nlohmann::json::parse(kThreeMoves)).blocks);
    EXPECT_EQ(blocks()[0]->name, "1");

    playOrEdit();
    EXPECT_TRUE(editor().isTesting);
    EXPECT_EQ(buttonLabel(), "PLAY");
    EXPECT_NE(eng->find("editorView"), nullptr);
    EXPECT_EQ(eng->find("testView"), nullptr);
    EXPECT_EQ(placed().size(), 5u);  // the layout is still there to edit
}

TEST_F(EditorTestView, EachPlayBuildsTheLatestRecord) {
    layOutThreeMoves();
    playOrEdit();
    playOrEdit();
    drop(placed()[1], 0, 5);  // the horizontal block along the top row to the left
    ASSERT_EQ(nlohmann::json::parse(record())["b"][1], nlohmann::json::parse(R"({"x":0,"y":5,"w":2,"h":1})"));
    playOrEdit();
    EXPECT_EQ(builtBlocks(), puzzle::boardOf(nlohmann::json::parse(record())).blocks);
}

TEST_F(EditorTestView, WinningTurnsTheCubeRedAndPressingItRestartsTheRecordWhite) {
    layOutThreeMoves();
    playOrEdit();
    drag(block("4"), -2, 0);
    drag(block("5"), 0, -2);
    drag(block("1"), 4, 0);
    frames(80);  // the start block slides out
    auto& g = GameData::getInstance();
    EXPECT_TRUE(g.isWin);
    EXPECT_TRUE(g.isLock);
    EXPECT_EQ(cubeColour(), kWonColour);

    press("testCube");
    frames(2);
    EXPECT_FALSE(g.isLock);
    EXPECT_EQ(cubeColour(), kPlayingColour);
    EXPECT_EQ(builtBlocks(), puzzle::boardOf(nlohmann::json::parse(kThreeMoves)).blocks);  // not a catalogue level
}

TEST_F(EditorTestView, ABoardThatIsNoLevelCannotBePlayed) {
    drop("blocks2", 0, 3);
    playOrEdit();
    EXPECT_TRUE(editor().isTesting);
    EXPECT_EQ(buttonLabel(), "PLAY");
    EXPECT_EQ(eng->find("testView"), nullptr);
}

TEST_F(EditorTestView, TheBackKeyLeavesTheTestViewForEditing) {
    layOutThreeMoves();
    playOrEdit();
    eng->input().key(engine::Key::Back);
    frames(1);
    EXPECT_TRUE(editor().isTesting);
    EXPECT_NE(eng->find("editorView"), nullptr);
}

TEST_F(EditorTestView, TheCopyButtonPutsTheRecordOnTheClipboard) {
    layOutThreeMoves();
    tap("btnCopy");
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text.get()), kThreeMoves);
}

// The moves against par on the game screen and the win card, stars and best results, undo, the board kept
// for resuming, and the end of a difficulty, all played with injected pointer events on the real scenes.
#include "GameHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"
#include "sdk/Ads.h"

using engine::SceneObject;

class Moves : public GameHarness {
protected:
    puzzle::Board record(int d, int l) const { return *puzzle::parseRecord(catalogueLine(d, l)); }
    std::vector<puzzle::Move> optimalPath(int d, int l) const { return puzzle::solve(record(d, l)).path; }
    // Drags block i of the board on screen (board: the blocks on screen, in their order) by a number of cells.
    void slide(const puzzle::Board& board, int block, int cells) {
        const bool vertical = !board.blocks[block].horizontal();
        drag(blocks()[block], vertical ? 0 : float(cells), vertical ? float(cells) : 0);
    }
    void slide(int d, int l, int block, int cells) { slide(record(d, l), block, cells); }
    void play(int d, int l, const puzzle::Move& m) { slide(d, l, m.block, m.to - m.from); }
    // Plays the level's first optimal move there and back detourPairs times, then the optimal sequence.
    void winWithDetours(int d, int l, int detourPairs) {
        const auto path = optimalPath(d, l);
        for (int i = 0; i < detourPairs; ++i) {
            play(d, l, path[0]);
            slide(d, l, path[0].block, path[0].from - path[0].to);
        }
        for (const puzzle::Move& m : path) play(d, l, m);
        frames(140);  // the exit motion, the win, the card's pop-up
        ASSERT_TRUE(GameData::getInstance().isWin);
    }
    std::string text(const std::string& name) const {
        SceneObject* o = eng->find(name);
        engine::Text* t = o ? o->get<engine::Text>() : nullptr;
        if (!t && o) t = o->findInSubtree("Text") ? o->findInSubtree("Text")->get<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
    // The lit stars of a row of star pictures; -1 (and a failure of the test) when the row or a picture is missing.
    static int litStars(const SceneObject* row) {
        if (!row) {
            ADD_FAILURE() << "no row of stars";
            return -1;
        }
        int lit = 0;
        for (size_t i = 0; i < row->childCount(); ++i) {
            const auto* star = row->child(i)->get<engine::Image>();
            if (!star) {
                ADD_FAILURE() << "star " << i << " of the row has no picture";
                return -1;
            }
            lit += star->picture == "art/star";
        }
        return lit;
    }
    // The lit stars of the win card; -1 (and a failure) when there is no card.
    int cardStars() const {
        const SceneObject* card = eng->find("panelWin");
        if (!card) ADD_FAILURE() << "no win card";
        return litStars(card ? card->findInSubtree("stars") : nullptr);
    }
    bool newBestShown() const { return eng->find("newBest") != nullptr; }
    // The cells and the occupancy grid of the board on screen.
    struct Snapshot {
        std::vector<std::pair<int, int>> cells;
        std::vector<engine::Vec3> positions;
        std::vector<int> grid;
        int moves = 0;
    };
    Snapshot snapshot() const {
        Snapshot s;
        for (SceneObject* b : blocks()) {
            s.cells.push_back(cellOf(b));
            s.positions.push_back(b->worldPosition());
        }
        const auto& grid = TavrelData::getInstance();
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y) s.grid.push_back(grid.occupied(x, y));
        s.moves = run().board.moves();
        return s;
    }
    void expectSame(const Snapshot& a, const Snapshot& b) const {
        EXPECT_EQ(a.cells, b.cells);
        EXPECT_EQ(a.grid, b.grid);
        EXPECT_EQ(a.moves, b.moves);
        ASSERT_EQ(a.positions.size(), b.positions.size());
        for (size_t i = 0; i < a.positions.size(); ++i) {
            EXPECT_NEAR(a.positions[i].x, b.positions[i].x, 1e-4f);
            EXPECT_NEAR(a.positions[i].y, b.positions[i].y, 1e-4f);
        }
    }
    void undo() {
        press("btnUndo");
        frames(10);
    }
};

TEST_F(Moves, StarsComeFromMovesAgainstParOnTheBoardAndTheCard) {
    struct Case {
        int d, l, detourPairs, stars;
    } cases[] = {{0, 0, 0, 3}, {0, 0, 1, 2}, {0, 0, 2, 1}, {1, 9, 0, 3}, {1, 9, 1, 2}, {1, 9, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.d) + " level " + std::to_string(c.l + 1) + ", detours " +
                     std::to_string(c.detourPairs));
        freshRun();
        engine::PrefStore::instance().erase("bestMoves_" + std::to_string(c.d) + "_" + std::to_string(c.l));  // each case a first win
        startOn(c.d, c.l);
        const int par = *puzzle::parseStoredMoves(catalogueLine(c.d, c.l));
        EXPECT_EQ(text("lb_par"), "PAR " + std::to_string(par));
        EXPECT_EQ(text("lb_moves"), "MOVES 0");
        winWithDetours(c.d, c.l, c.detourPairs);
        const int moves = par + 2 * c.detourPairs;
        EXPECT_EQ(run().board.moves(), moves);
        EXPECT_EQ(text("lb_moves"), "MOVES " + std::to_string(moves));
        EXPECT_EQ(text("lb_result"), "MOVES " + std::to_string(moves) + "   PAR " + std::to_string(par));
        EXPECT_EQ(cardStars(), c.stars);
        EXPECT_EQ(run().progress.bestMoves(c.d, c.l), moves);
    }
}

TEST_F(Moves, TheBestSurvivesARestartAWorseWinKeepsItAndTheLevelMenuShowsItsStars) {
    startOn(0, 0);
    winWithDetours(0, 0, 0);
    EXPECT_TRUE(newBestShown());
    freshRun();
    engine::PrefStore::instance().reopen();  // a new launch on the same save
    startOn(0, 0);
    winWithDetours(0, 0, 2);
    EXPECT_FALSE(newBestShown());
    EXPECT_EQ(cardStars(), 1);  // the card rates this win
    EXPECT_EQ(run().progress.bestMoves(0, 0), 2);

    freshRun();
    load("LevelMenu");
    press("btneasy");
    frames(25);
    SceneObject* won = eng->find("level1")->findChild("stars");
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->activeInTree());
    EXPECT_EQ(litStars(won), 3);  // the best result, not the last
    EXPECT_FALSE(eng->find("level2")->findChild("stars")->activeInTree());
}

TEST_F(Moves, UndoAfterEachMoveRestoresTheEarlierBoardGridAndCounter) {
    startOn(1, 9);
    const auto path = optimalPath(1, 9);
    std::vector<Snapshot> before;
    for (size_t i = 0; i < 5; ++i) {
        before.push_back(snapshot());
        play(1, 9, path[i]);
        EXPECT_EQ(run().board.moves(), int(i) + 1);
    }
    for (size_t i = before.size(); i-- > 0;) {
        SCOPED_TRACE("undo back to move " + std::to_string(i));
        undo();
        expectSame(snapshot(), before[i]);
        EXPECT_EQ(text("lb_moves"), "MOVES " + std::to_string(i));
        EXPECT_FALSE(GameData::getInstance().isLock);
    }
    undo();  // nothing left to take back
    expectSame(snapshot(), before[0]);
    EXPECT_FALSE(eng->find("btnUndo")->get<engine::Button>()->interactable());
    for (const puzzle::Move& m : path) play(1, 9, m);  // the undone board plays on to the win
    frames(140);
    EXPECT_TRUE(GameData::getInstance().isWin);
    EXPECT_EQ(run().board.moves(), int(path.size()));
}

TEST_F(Moves, UndoKeepsToTheLockAHintEndsTheHistoryAndRetryStartsAfresh) {
    engine::PrefStore::instance().writeInt("tipRemain", 3);
    startOn(1, 9);
    const auto path = optimalPath(1, 9);
    play(1, 9, path[0]);
    play(1, 9, path[1]);
    const Snapshot two = snapshot();
    GameData::getInstance().isLock = true;  // a panel or a slide holds the board
    undo();
    expectSame(snapshot(), two);
    GameData::getInstance().isLock = false;

    press("btnTip");
    frames(10);
    press("btnYes");
    frames(10);
    EXPECT_EQ(blocks().size(), record(1, 9).blocks.size() - 1);
    EXPECT_EQ(run().board.moves(), 2);  // the moves stay made
    EXPECT_TRUE(run().board.history().empty());
    undo();
    EXPECT_EQ(run().board.moves(), 2);

    press("btnRetry");
    frames(5);
    EXPECT_EQ(run().board.moves(), 0);
    EXPECT_EQ(blocks().size(), record(1, 9).blocks.size());  // the record's board, the hinted block back
    EXPECT_FALSE(engine::PrefStore::instance().contains("resume_1_9"));
}

TEST_F(Moves, TheBoardInPlayResumesAfterARestartAndAKeptBoardThatDoesNotFitIsDropped) {
    engine::PrefStore::instance().writeInt("tipRemain", 3);
    startOn(1, 9);
    press("btnTip");  // the hint takes the first ordinary block, the record's second
    frames(10);
    press("btnYes");
    frames(10);
    puzzle::Board rest = record(1, 9);
    rest.blocks.erase(rest.blocks.begin() + 1);
    const auto path = puzzle::solve(rest).path;
    ASSERT_GE(path.size(), 3u);
    for (size_t i = 0; i < 2; ++i) slide(rest, path[i].block, path[i].to - path[i].from);
    const Snapshot left = snapshot();
    const auto history = run().board.history();

    freshRun();  // the game was killed: nothing but the preference store is left
    engine::PrefStore::instance().reopen();
    startOn(1, 9);
    expectSame(snapshot(), left);
    EXPECT_EQ(run().board.history(), history);
    EXPECT_TRUE(engine::log::contains("resume: difficulty 1 level 10 goes on after 2 moves"));
    EXPECT_EQ(text("lb_moves"), "MOVES 2");

    engine::PrefStore::instance().writeString("resume_1_9", R"({"moves":3,"blocks":[[9,9]],"undo":[]})");
    freshRun();
    startOn(1, 9);
    EXPECT_TRUE(engine::log::contains("resume: the kept board \"resume_1_9\" is dropped"));
    EXPECT_EQ(run().board.moves(), 0);
    const auto fresh = record(1, 9);
    ASSERT_EQ(blocks().size(), fresh.blocks.size());
    for (size_t i = 0; i < fresh.blocks.size(); ++i) EXPECT_EQ(cellOf(blocks()[i]), std::make_pair(fresh.blocks[i].x, fresh.blocks[i].y));
}

TEST_F(Moves, FinishingADifficultyOffersTheNextOneAndAfterExpertTheLevelMenu) {
    startOn(0, 59);
    winWithDetours(0, 59, 0);
    EXPECT_EQ(text("txtDifficultyDone"), "EASY: ALL LEVELS SOLVED!");
    EXPECT_EQ(text("btnNextDiff"), "PLAY MEDIUM");
    EXPECT_EQ(eng->find("btnConti"), nullptr);
    press("btnNextDiff");
    frames(30);
    EXPECT_EQ(GameData::getInstance().difficulty, 1);
    EXPECT_EQ(GameData::getInstance().cLevel, 0);  // medium's first unsolved level
    EXPECT_FALSE(GameData::getInstance().isLock);
    const auto medium = record(1, 0);
    ASSERT_EQ(blocks().size(), medium.blocks.size());
    for (size_t i = 0; i < medium.blocks.size(); ++i)
        EXPECT_EQ(cellOf(blocks()[i]), std::make_pair(medium.blocks[i].x, medium.blocks[i].y));

    freshRun();
    startOn(4, 59);
    winWithDetours(4, 59, 0);
    EXPECT_EQ(text("btnNextDiff"), "LEVEL MENU");
    press("btnNextDiff");
    frames(30);
    EXPECT_EQ(eng->currentSceneName(), "LevelMenu");
}

TEST_F(Moves, TheMoveBarSitsBetweenTheBoardAndTheBannerBandOnEveryShape) {
    struct Shape {
        int w, h;
    } shapes[] = {{540, 960}, {540, 1200}, {720, 960}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        freshRun(shape.w, shape.h);
        startOn(0, 0);
        renderer->render();
        const engine::Rect board = screenRect(eng->find("boardFrame"));
        const float band = sdk::kBannerHeight * board.w / 866;  // the frame is 866 canvas units wide
        for (const char* name : {"lb_moves", "lb_par", "btnUndo"}) {
            SCOPED_TRACE(name);
            const engine::Rect r = screenRect(eng->find(name));
            EXPECT_GT(r.w, 0);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, float(shape.w));
            EXPECT_GE(r.y, board.y + board.h);  // below the board
            EXPECT_LE(r.y + r.h, float(shape.h) - band);
        }
    }
}

// Winning levels of every difficulty through pointer drags along an optimal solution, then next level,
// and the progress after a restart.
#include "GameHarness.h"
#include "engine/ui/Text.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"
#include "screens/MainScript.h"
#include "screens/WinPanel.h"

namespace solver = puzzle;  // the pure rules: records, solver

class Play : public GameHarness {
protected:
    // Plays the current board along the solver's optimal sequence with pointer drags.
    void playOptimally(int difficulty, int level) {
        const auto board = solver::parseRecord(catalogueLine(difficulty, level));
        ASSERT_TRUE(board);
        const solver::Solution solution = solver::solve(*board);
        ASSERT_GE(solution.moves, 1);
        for (const solver::Move& m : solution.path) {
            const auto onBoard = blocks();
            ASSERT_LT(size_t(m.block), onBoard.size());
            const solver::Block& b = board->blocks[m.block];
            const bool vertical = b.h > b.w;
            const float cells = float(m.to - m.from);
            drag(onBoard[m.block], vertical ? 0 : cells, vertical ? cells : 0);
        }
        frames(70);  // the start block's 1 s exit motion, then the win
    }
    std::string label(const std::string& name) const {
        engine::SceneObject* o = eng->find(name);
        auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
    void pressButton(const std::string& path) {
        engine::SceneObject* o = eng->find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Vec2 at = toScreen(o->worldPosition());
        renderer->render();
        eng->input().pointerDown(0, at);
        frames(1);
        eng->input().pointerUp(0, at);
        frames(1);
    }
};

TEST_F(Play, WinningAlongTheOptimalSolutionRecordsProgressAndNextShowsTheFollowingLevel) {
    for (int d = 0; d < 5; ++d)
        for (int level : {0, 31, 58}) {
            SCOPED_TRACE("difficulty " + std::to_string(d) + " level " + std::to_string(level + 1));
            freshRun();
            startOn(d, level);
            playOptimally(d, level);
            auto& g = GameData::getInstance();
            ASSERT_TRUE(g.isWin);
            EXPECT_TRUE(engine::log::contains(std::to_string(level) + "clevel"));
            auto& prefs = engine::PrefStore::instance();
            EXPECT_EQ(prefs.readInt("levelPassed" + std::to_string(d), 0), level + 1);
            EXPECT_EQ(prefs.readInt("tavrel_" + std::to_string(d) + "_" + std::to_string(level), 0), 1);
            EXPECT_EQ(g.levelStates[d][level], 1);
            EXPECT_TRUE(eng->find("panelWin") != nullptr);
            frames(70);  // the card pops up
            pressButton("btnConti");
            frames(30);  // the card shrinks, the next board is built
            EXPECT_FALSE(g.isLock);
            EXPECT_EQ(g.cLevel, level + 1);
            EXPECT_EQ(label("lb_level"), std::to_string(level + 2));
            const auto next = solver::parseRecord(catalogueLine(d, level + 1));
            ASSERT_EQ(blocks().size(), next->blocks.size());
            for (size_t i = 0; i < next->blocks.size(); ++i)
                EXPECT_EQ(cellOf(blocks()[i]), std::make_pair(next->blocks[i].x, next->blocks[i].y));
        }
}

TEST_F(Play, TheLastLevelOffersCloseWhichRebuildsIt) {
    startOn(2, 59);
    playOptimally(2, 59);
    frames(70);
    EXPECT_EQ(eng->find("btnConti"), nullptr);  // hidden after the last level
    pressButton("btnBack");
    frames(30);
    EXPECT_EQ(GameData::getInstance().cLevel, 59);
    EXPECT_EQ(label("lb_level"), "60");
    EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST_F(Play, ProgressIsThereAfterARestart) {
    startOn(1, 4);
    playOptimally(1, 4);
    freshRun();  // a new launch on the same preference file
    GameManager::getInstance().init();
    const auto& g = GameData::getInstance();
    EXPECT_EQ(g.levelStates[1][4], 1);
    EXPECT_EQ(g.levelPass[1], 5);
    EXPECT_EQ(g.bestScore, 1);
}

// The daily puzzle and the other boards of a run: the board of a date, the streak's rules, results that outlive the
// run, a code's board with its par, and a code, a date or a list that opens nothing.
#include "CoreFixture.h"

#include "core/Statistics.h"
#include "puzzle/share_code.h"
#include "puzzle/solver.h"

namespace {
// Two one-move boards and one of two moves (the start block's way is blocked by one vertical block).
const puzzle::Board kOpen{6, 6, {{0, 2, 2, 1}}, 6, 2};
const puzzle::Board kOneBlocker{6, 6, {{0, 2, 2, 1}, {3, 1, 1, 2}}, 6, 2};
const puzzle::Board kHigher{6, 6, {{0, 3, 2, 1}, {4, 3, 1, 2}}, 6, 3};

dates::Date day(const char* text) { return *dates::parse(text); }
}  // namespace

class Daily : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        writeAsset("tavrel/daily.txt", "# three days\nfrom 2026-03-01\n" + puzzle::shareCode(kOneBlocker) + " 2\n" +
                                           puzzle::shareCode(kHigher) + " 2\n" + puzzle::shareCode(kOpen) + " 1\n");
    }
    void writeAsset(const std::string& name, const std::string& text) const {
        std::ofstream(dir / "assets" / name, std::ios::binary) << text;
    }
    // Plays the board the run was told to play and wins it in its optimal moves.
    GameRun::KeptWin win() {
        const PlayedBoard p = run().played();
        run().startBoard(p.board, p.par, float(p.board.exitX), float(p.board.exitY), true);
        for (const puzzle::Move& m : puzzle::solve(p.board).path) {
            EXPECT_TRUE(run().board.hold(m.block));
            const puzzle::BlockCell at = run().board.cells()[size_t(m.block)];
            const bool horizontal = p.board.blocks[size_t(m.block)].horizontal();
            run().releaseBlock(m.block, horizontal ? m.to : at.x, horizontal ? at.y : m.to);
        }
        return run().lastWin();
    }
};

TEST_F(Daily, ADateGivesItsOwnBoardEveryRunAndADateOutsideTheListNone) {
    run().today = day("2026-03-02");
    ASSERT_EQ(run().playDaily(), "");
    const std::string second = run().played().code;
    EXPECT_EQ(second, puzzle::shareCode(kHigher));
    EXPECT_EQ(run().played().par, 2);
    freshRun();
    run().today = day("2026-03-02");
    ASSERT_EQ(run().playDaily(), "");
    EXPECT_EQ(run().played().code, second);
    run().today = day("2026-03-01");
    ASSERT_EQ(run().playDaily(), "");
    EXPECT_NE(run().played().code, second);

    for (const char* outside : {"2026-02-28", "2026-03-04"}) {
        run().today = day(outside);
        EXPECT_NE(run().playDaily().find("there is no daily puzzle for " + std::string(outside)), std::string::npos);
        EXPECT_EQ(run().played().kind, BoardKind::Daily) << "a refusal leaves the board to play as it was";
    }
    writeAsset("tavrel/daily.txt", "# no date line\n" + puzzle::shareCode(kOpen) + " 1\n");
    freshRun();
    EXPECT_EQ(run().playDaily(), "there is no daily puzzle in this version of the game");
}

TEST_F(Daily, TheStreakCountsDaysInARow) {
    struct Step {
        const char* solved;
        int current, longest;
    };
    // A day after the last adds one; the same day again adds nothing; a gap starts again; an earlier date (the clock
    // moved back) changes nothing.
    const std::vector<Step> steps{{"2026-03-01", 1, 1}, {"2026-03-02", 2, 2}, {"2026-03-02", 2, 2}, {"2026-03-03", 3, 3},
                                  {"2026-03-05", 1, 3}, {"2026-03-04", 1, 3}, {"2026-03-06", 2, 3}};
    DailyStreak s;
    for (const Step& step : steps) {
        s = s.afterSolving(day(step.solved));
        EXPECT_EQ(s.current, step.current) << step.solved;
        EXPECT_EQ(s.longest, step.longest) << step.solved;
    }
    EXPECT_EQ(s.currentOn(day("2026-03-07")), 2) << "yesterday's run goes on today";
    EXPECT_EQ(s.currentOn(day("2026-03-08")), 0) << "a missed day breaks it";
}

TEST_F(Daily, AWinRaisesTheStreakKeptInTheSaveForTheNextRun) {
    run().today = day("2026-03-01");
    ASSERT_EQ(run().playDaily(), "");
    EXPECT_EQ(win().streak, 1);
    freshRun();
    run().today = day("2026-03-02");
    ASSERT_EQ(run().playDaily(), "");
    EXPECT_EQ(win().streak, 2);

    freshRun();
    const Progress::DailyResult first = run().progress.dailyResult(day("2026-03-01"));
    EXPECT_TRUE(first.solved);
    EXPECT_EQ(first.moves, 2);
    EXPECT_EQ(first.stars, 3);
    EXPECT_FALSE(run().progress.dailyResult(day("2026-03-03")).solved);
    run().today = day("2026-03-03");
    const Statistics stats = Statistics::of(run());
    EXPECT_EQ(stats.dailySolved, 2);
    EXPECT_EQ(stats.streak, 2);
    EXPECT_EQ(stats.longestStreak, 2);
    EXPECT_EQ(stats.wonMoves, 4);
    EXPECT_FALSE(run().progress.keptBoard(0, 0)) << "a daily board is no catalogue level to resume";
}

TEST_F(Daily, ADamagedLastDateStartsTheStreakAgainWithALogLine) {
    prefs().writeInt("dailyStreak", 9);
    prefs().writeString("dailyLast", "yesterday");
    EXPECT_EQ(run().progress.dailyStreak().current, 0);
    EXPECT_TRUE(engine::log::contains("\"dailyLast\" holds no date"));
}

TEST_F(Daily, ACodeOpensItsBoardWithItsParAndACodeOfNoPlayableBoardIsRefused) {
    const std::string code = puzzle::shareCode(kOneBlocker);
    std::string lower;
    for (char c : code) lower += char(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_EQ(run().playCode(lower), "");
    EXPECT_EQ(run().played().kind, BoardKind::Code);
    EXPECT_EQ(run().played().code, code);
    EXPECT_EQ(run().played().par, 2);
    EXPECT_FALSE(win().newBest);
    EXPECT_EQ(run().progress.wonMoves(), 2);

    // The start block walled in by a vertical block of three across its row, with no room to move it.
    const puzzle::Board walled{6, 3, {{0, 1, 2, 1}, {3, 0, 1, 3}}, 6, 1};
    EXPECT_EQ(run().playCode(puzzle::shareCode(walled)), "the board of this code cannot be solved");
    EXPECT_NE(run().playCode(code.substr(1)).find("typing mistake"), std::string::npos);
    EXPECT_EQ(run().played().code, code) << "a refused code leaves the board to play as it was";
}

// The next move of the board in play: from boards at their start, after moves off the shortest path, with a block a
// hint took and mid-play on catalogue levels, the move shown takes one move off the optimum; boards with no move to
// show and searches cut short say so.
#include "puzzle/NextMove.h"

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
using puzzle::BoardInPlay;
using puzzle::NextMove;
using puzzle::Release;

// A 6 x 6 board: start block (0, 2), a vertical 1 x 2 blocker at (4, 1), a horizontal 3 x 1 at (0, 5).
constexpr const char* kSmall =
    R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":1,"w":1,"h":2},{"x":0,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2}})";

// Levels count from 0 here, so level 59 reads sixty lines and returns the last, which the cases
// call level 60.
std::string catalogueLine(int difficulty, int level) {
    std::ifstream in(std::string(TAVREL_ASSET_DIR) + "/tavrel/" + std::to_string(difficulty) + ".txt");
    std::string line;
    for (int i = 0; i <= level; ++i) std::getline(in, line);
    return line;
}

// A helper that returns a value cannot use ASSERT, so an unreadable record is reported with EXPECT
// and the board comes back without having been started.
BoardInPlay startedOn(const std::string& line) {
    BoardInPlay play;
    const auto record = puzzle::parseRecord(line);
    EXPECT_TRUE(record) << line;
    if (record) play.start(*record, 0);
    return play;
}

// A block has to be held before it can be released. One that cannot be held counts as refused, so
// callers have a single result to check.
Release slide(BoardInPlay& play, int block, int x, int y) {
    if (!play.hold(block)) return Release::Refused;
    return play.release(block, x, y);
}

// Plays the first n moves of a shortest solution of the board as it stands.
void playShortest(BoardInPlay& play, int n) {
    // The board is solved once and the path is then followed, without solving again after each
    // move. A path shorter than n is simply played to its end.
    const puzzle::StandingBoard standing = puzzle::standingBoard(play);
    const puzzle::Solution solution = puzzle::solve(standing.board);
    for (int i = 0; i < n && size_t(i) < solution.path.size(); ++i) {
        const puzzle::Move& m = solution.path[size_t(i)];
        // The solver numbers the blocks of the standing board, while play uses the record's
        // numbers. The two can differ once a block has been taken away, so each move is mapped
        // back.
        const int block = standing.recordIndex[size_t(m.block)];
        const puzzle::Block& shape = play.record().blocks[size_t(block)];
        const puzzle::BlockCell at = play.cells()[size_t(block)];
        // A move holds only the new position along the block's own axis; the other coordinate
        // stays as it is.
        ASSERT_EQ(slide(play, block, shape.horizontal() ? m.to : at.x, shape.horizontal() ? at.y : m.to), Release::Moved) << i;
    }
}

// One move of the first block that can leave its cell, to the far end of its range: a move a player may well make.
void playAnyMove(BoardInPlay& play) {
    for (int block = 0; block < play.blockCount(); ++block) {
        const auto range = play.hold(block);
        if (!range) continue;
        const puzzle::BlockCell at = play.cells()[size_t(block)];
        const bool horizontal = play.record().blocks[size_t(block)].horizontal();
        // The block goes to the high end of its range, or to the low end if it already stands at
        // the high one. With a range of 0 to 3 it goes from 1 to 3, and from 3 to 0.
        const int pos = horizontal ? at.x : at.y, to = pos == range->high ? range->low : range->high;
        // A block whose range is only its own cell does not count as moved, so the loop goes on to
        // the next one.
        if (play.release(block, horizontal ? to : at.x, horizontal ? at.y : to) == Release::Moved) return;
    }
    ADD_FAILURE() << "no block can move";
}

int optimum(const BoardInPlay& play) { return puzzle::solve(puzzle::standingBoard(play).board).moves; }
}  // namespace

TEST(NextMove, TheMoveShownTakesOneMoveOffTheOptimum) {
    struct Case {
        const char* name;
        std::function<BoardInPlay()> board;
    };
    // The boards are built by functions, so that they are made inside the trace below and a
    // failure during setup carries the name of its case.
    const Case cases[] = {
        {"small board at its start", [] { return startedOn(kSmall); }},
        {"small board after a move off the shortest path",
         [] {
             // Block 2 slides along row 5, away from the start block's row 2. The move brings the
             // exit no nearer, so the optimum stays at two.
             BoardInPlay b = startedOn(kSmall);
             EXPECT_EQ(slide(b, 2, 3, 5), Release::Moved);
             return b;
         }},
        {"small board one move from the win",
         [] {
             BoardInPlay b = startedOn(kSmall);
             // The small board takes two moves, the blocker out of the row and the start block
             // out. After the first, only the winning one is left.
             playShortest(b, 1);
             return b;
         }},
        {"a block taken by a hint",
         [] {
             BoardInPlay b = startedOn(catalogueLine(1, 29));
             // With a block gone, the standing board's numbers may no longer match the record's.
             // This case checks that the step shown still names the block by its number in play.
             EXPECT_TRUE(b.remove(b.hintBlock()));
             return b;
         }},
        {"easy level 1 at its start", [] { return startedOn(catalogueLine(0, 0)); }},
        {"expert level 60 mid-play, off its shortest path",
         [] {
             BoardInPlay b = startedOn(catalogueLine(4, 59));
             playShortest(b, 20);
             playAnyMove(b);
             playAnyMove(b);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardInPlay play = c.board();
        const puzzle::StandingBoard standing = puzzle::standingBoard(play);
        const puzzle::Solution solution = puzzle::solve(standing.board);
        ASSERT_GE(solution.moves, 1);
        const NextMove next = puzzle::nextMoveOf(standing, solution);
        ASSERT_EQ(next.outcome, NextMove::Outcome::Move);
        // The cell is read before the slide, which changes it.
        const puzzle::BlockCell from = play.cells()[size_t(next.step.block)];
        EXPECT_EQ(next.step.fromX, from.x);
        EXPECT_EQ(next.step.fromY, from.y);
        const Release r = slide(play, next.step.block, next.step.toX, next.step.toY);
        ASSERT_TRUE(r == Release::Moved || r == Release::Won);
        // The win must come exactly when one move was left, neither earlier nor later.
        EXPECT_EQ(r == Release::Won, solution.moves == 1);
        // A single move can lower the optimum by one at most, so this drop proves that the move
        // shown lies on a shortest path.
        EXPECT_EQ(optimum(play), solution.moves - 1);
    }
}

TEST(NextMove, ABoardWithNoMoveToShowOrASearchCutShortSaysSo) {
    struct Case {
        const char* name;
        std::string line;
        std::size_t maxPositions;
        NextMove::Outcome outcome;
    };
    // The first case has a horizontal block in the exit row, which can slide but never leave it,
    // so no solution exists. The last allows the search only 16 positions: it ends without knowing
    // whether there is a solution, so its outcome must differ from NoMove.
    const Case cases[] = {
        {"a block in the start block's lane",
         R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2}})", 1u << 20,
         NextMove::Outcome::NoMove},
        {"already solved", R"({"w":6,"h":6,"b":[{"x":4,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2}})", 1u << 20, NextMove::Outcome::NoMove},
        {"an exit between cells", R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":5.5,"y":2}})", 1u << 20,
         NextMove::Outcome::NoMove},
        {"overlapping blocks", R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2}})", 1u << 20,
         NextMove::Outcome::NoMove},
        {"the search stopped at its limit", catalogueLine(4, 59), 16, NextMove::Outcome::Unfinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardInPlay play;
        const auto record = puzzle::parseRecord(c.line);
        // Even the overlapping blocks and the exit between cells have to parse; they are turned
        // down later, as boards with no move to show.
        ASSERT_TRUE(record);
        // The exit's x is taken from the JSON text itself, so that 5.5 reaches the board in play
        // as written.
        const float exitX = nlohmann::json::parse(c.line)["e"]["x"].get<float>();
        play.start(*record, 0, exitX, float(record->exitY));
        const puzzle::StandingBoard standing = puzzle::standingBoard(play);
        const NextMove next = puzzle::nextMoveOf(standing, puzzle::solve(standing.board, {puzzle::Path::Auto, c.maxPositions}));
        EXPECT_EQ(next.outcome, c.outcome);
    }
}

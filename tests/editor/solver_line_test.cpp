// The solver's line beside the record: after every drop it says whether the board as it stands is solvable and in
// how many moves, or why it is no level; a large board is answered from the worker a few frames later.
#include <chrono>
#include <thread>

#include "EditorHarness.h"
#include "editor/Util.h"

namespace {
struct Drop {
    const char* piece;
    int x, y;
};

struct LineCase {
    const char* name;
    int size;
    std::vector<Drop> drops;
    const char* line;
    int moves;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class SolverLine : public EditorHarness, public ::testing::WithParamInterface<LineCase> {
protected:
    // Runs frames until the worker's answer has replaced the pending line (a bounded wait, not a timing check).
    void awaitAnswer() {
        for (int guard = 0; guard < 3000 && solverLine() == "solving…"; ++guard) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames(1);
        }
    }
    int moves() const { return eng->find("txtSolve")->get<SolveStatus>()->moves(); }
};

TEST_P(SolverLine, FollowsTheBoardAfterEveryDrop) {
    const LineCase& c = GetParam();
    sizeTo(c.size);
    for (const Drop& d : c.drops) drop(d.piece, float(d.x), float(d.y));
    awaitAnswer();
    EXPECT_EQ(solverLine(), c.line);
    EXPECT_EQ(moves(), c.moves);
}

const LineCase kLines[] = {
    {"Empty", 6, {}, "not a valid level: no blocks yet", -1},
    {"NoStartBlock", 6, {{"blocks2", 0, 3}, {"blocks5", 4, 0}}, "not a valid level: no start block", -1},
    {"StartBlockAlone", 6, {{"blocks1", 0, 3}}, "solvable in 1 move", 1},
    {"ThreeMoves",
     6,
     {{"blocks1", 0, 3}, {"blocks2", 3, 5}, {"blocks3", 5, 0}, {"blocks4", 2, 0}, {"blocks5", 4, 2}},
     "solvable in 3 moves",
     3},
    // Column 3 is filled from bottom to top: nothing can ever clear the start block's row.
    {"ExitRowBlockedForGood", 5, {{"blocks1", 0, 2}, {"blocks5", 3, 0}, {"blocks3", 3, 3}}, "unsolvable", -1},
    // Nine by nine goes to the worker; its search with a position limit once gave up on this board of 11 blocks.
    {"FourMovesOn9x9FromTheWorker",
     9,
     {{"blocks1", 2, 5},
      {"blocks4", 3, 1},
      {"blocks3", 0, 6},
      {"blocks3", 6, 5},
      {"blocks2", 5, 8},
      {"blocks5", 8, 3},
      {"blocks3", 5, 2},
      {"blocks3", 2, 2},
      {"blocks3", 3, 2},
      {"blocks3", 1, 5},
      {"blocks3", 7, 4}},
     "solvable in 4 moves",
     4},
    // Twenty by twenty is beyond the main thread's search: the worker answers.
    {"LargeBoardFromTheWorker", 20, {{"blocks1", 0, 10}, {"blocks5", 12, 9}, {"blocks2", 10, 12}}, "solvable in 2 moves", 2},
};
INSTANTIATE_TEST_SUITE_P(Boards, SolverLine, ::testing::ValuesIn(kLines), [](const auto& c) { return std::string(c.param.name); });

TEST_F(SolverLine, ALargeBoardShowsThatItIsBeingSolvedUntilTheAnswerArrives) {
    sizeTo(20);
    drop("blocks1", 0, 10);
    EXPECT_EQ(solverLine(), "solving…");
    awaitAnswer();
    EXPECT_EQ(solverLine(), "solvable in 1 move");
    drop("blocks5", 12, 9);  // a newer board: only its answer is shown
    awaitAnswer();
    EXPECT_EQ(solverLine(), "solvable in 2 moves");
}

TEST_F(SolverLine, SaysWhatEachAnswerMeans) {
    puzzle::Solution stopped;
    stopped.complete = false;
    stopped.expanded = 1234567;
    puzzle::Solution unsolvable;
    puzzle::Solution one;
    one.solvable = true;
    one.moves = 1;
    puzzle::Solution many = one;
    many.moves = 51;
    EXPECT_EQ(SolveStatus::lineOf(stopped), "stopped after 1234567 positions");
    EXPECT_EQ(SolveStatus::lineOf(unsolvable), "unsolvable");
    EXPECT_EQ(SolveStatus::lineOf(one), "solvable in 1 move");
    EXPECT_EQ(SolveStatus::lineOf(many), "solvable in 51 moves");
}

// A search that reaches its limit of positions gives no answer, and the line says how far it went. The board: the
// start block of a 20 x 20 board behind a vertical block in every column, each to be moved off its row: 19 moves
// deep, with far more positions on the way than the limit.
TEST_F(SolverLine, ASearchStoppedAtItsLimitSaysWhereItStopped) {
    puzzle::Board b;
    b.w = b.h = 20;
    b.exitX = 20;
    b.exitY = 10;
    b.blocks.push_back({0, 10, 2, 1});
    for (int x = 2; x < 20; ++x) b.blocks.push_back({x, 9, 1, 2});
    ASSERT_EQ(puzzle::checkBoard(b), "");
    const puzzle::Solution s = puzzle::solve(b, {puzzle::Path::Auto, 4096});
    EXPECT_FALSE(s.complete);
    EXPECT_FALSE(s.solvable);
    EXPECT_EQ(s.moves, -1);
    EXPECT_TRUE(s.path.empty());
    EXPECT_GT(s.expanded, 0u);
    EXPECT_LE(s.expanded, 4096u);
    EXPECT_EQ(SolveStatus::lineOf(s), "stopped after " + std::to_string(s.expanded) + " positions");
}

TEST(SegmentCrossing, GivesThePointAndWhetherItLiesOnBothSegments) {
    using engine::Vec3;
    struct Case {
        Vec3 a, b, c, d;
        int result;
        Vec3 point;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, 1, {1, 0, 1}},  {{0, 0, 0}, {2, 0, 2}, {3, 0, 5}, {5, 0, 3}, -1, {4, 0, 4}},
        {{0, 0, 0}, {2, 0, 2}, {1, 0, 0}, {3, 0, 2}, 0, {0, 0, 0}},   // parallel
        {{1, 0, 1}, {1, 0, 1}, {0, 0, 2}, {2, 0, 0}, 0, {0, 0, 0}},   // a segment of no length
        {{0, 7, 0}, {2, -3, 2}, {0, 1, 2}, {2, 9, 0}, 1, {1, 0, 1}},  // y plays no part
        {{0, 0, 0}, {2, 0, 0}, {2, 0, -1}, {2, 0, 1}, 1, {2, 0, 0}},  // touching at an end counts
    };
    for (const Case& c : cases) {
        Vec3 point{9, 9, 9};
        EXPECT_EQ(Util::GetIntersection(c.a, c.b, c.c, c.d, point), c.result);
        EXPECT_FLOAT_EQ(point.x, c.point.x);
        EXPECT_FLOAT_EQ(point.y, c.point.y);
        EXPECT_FLOAT_EQ(point.z, c.point.z);
    }
}

// Tests of the explored pool's file: board texts and pool lines, written and read back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "levelgen/board_text.h"
#include "levelgen/grading.h"
#include "levelgen/pool.h"
#include "levelgen_boards.h"
#include "puzzle/board.h"

namespace {

using namespace puzzle;
using namespace levelgen;
using levelgen_test::board6;

// Checks the two layers of the pool's text format: a board drawn as rows of letters, and a line
// that adds moves, difficulty, cluster size and lineage to it. Boards and entries are written,
// read back and compared field by field. Malformed texts must be refused, and for a pool the error
// has to name the line.
TEST(LevelgenBoardText, WritesRowsFromTheTopAndReadsThemBack) {
    const Board b = board6({{1, 3, 2, 1}, {4, 2, 1, 2}, {0, 0, 3, 1}, {5, 3, 1, 3}});
    // The rows run from y = 5 down to y = 0, and letters follow the order of the blocks, with a
    // for the start block. Block b at (4, 2), two cells high, therefore shows in the third and
    // fourth rows of the text.
    EXPECT_EQ(boardText(b), ".....d/.....d/.aa.bd/....b./....../ccc...");
    const auto back = parseBoardText(boardText(b));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, b) << "blocks in letter order, the exit right of the start block's row";
}

TEST(LevelgenBoardText, RefusesWhatIsNoBoard) {
    for (const char* text : {
             "",                                           // no rows
             ".aa.b./....b",                               // rows of unequal length
             "....../...bb./.aabb./....../....../......",  // a 2x2 block
             "....../....../.aa.b./...bb./....../......",  // a block that is no rectangle
             "....../....../.aa.c./....c./....../......",  // a letter missing
             "....../....../.....b/.....b/....../......",  // no start block
             "....../..a.../..a.../....../....../......",  // a vertical start block
             "....../....../.aa.B./....B./....../......",  // not a lower-case letter
         }) {
        EXPECT_FALSE(parseBoardText(text)) << text;
    }
}

TEST(LevelgenPool, EntriesSurviveTheFileWithTheirRoundedDifficulty) {
    std::vector<PoolEntry> pool(2);
    pool[0].start = board6({{0, 3, 2, 1}, {2, 2, 1, 2}});
    pool[0].moves = 2;
    // The difficulty is rounded before it is stored, because the file keeps only the rounded
    // value. The unrounded 0.212401 would come back as 0.2124 and fail the exact comparison below.
    pool[0].difficulty = roundDifficulty(0.212401);
    pool[0].size = 40;
    pool[0].lineage = -1;
    pool[1].start = board6({{2, 3, 2, 1}, {4, 1, 1, 3}, {0, 2, 3, 1}});
    pool[1].moves = 9;
    pool[1].difficulty = roundDifficulty(3.99995);
    pool[1].size = 12345;
    pool[1].lineage = 17;
    // Exact equality is intended: rounding must give the same double as reading the short decimal
    // does.
    EXPECT_EQ(pool[0].difficulty, 0.2124);
    EXPECT_EQ(pool[1].difficulty, 4.0);
    std::stringstream file;
    writePool(file, {"made by a test"}, pool);
    // The 17 characters are "# ", the 14 of the comment and the line end.
    EXPECT_EQ(file.str().substr(0, 17), "# made by a test\n");
    std::vector<PoolEntry> back;
    std::string error;
    ASSERT_TRUE(readPool(file, back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].start, pool[i].start);
        EXPECT_EQ(back[i].moves, pool[i].moves);
        EXPECT_EQ(back[i].difficulty, pool[i].difficulty) << "the same double, so the selection repeats";
        EXPECT_EQ(back[i].size, pool[i].size);
        EXPECT_EQ(back[i].lineage, pool[i].lineage);
    }
}

TEST(LevelgenPool, NamesTheLineThatIsMalformed) {
    for (const char* text : {"# a comment\n....../....../aab.../..b.../....../...... 2 0.2124 40\n",
                             "# a comment\n....../....../aab.../..b.../....../...... 2 0.2124 40 -1 extra\n",
                             "# a comment\n....../....../aab.../..bb../....../...... 2 0.2124 40 -1\n"}) {
        std::istringstream in(text);
        std::vector<PoolEntry> pool;
        std::string error;
        EXPECT_FALSE(readPool(in, pool, error)) << text;
        EXPECT_NE(error.find("pool line 2"), std::string::npos) << error;
    }
}

}  // namespace

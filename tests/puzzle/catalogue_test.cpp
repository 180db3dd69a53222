// Checks of the committed level catalogues assets/tavrel/0..4.txt by the level generator's catalogue check, and
// of that check: it refuses each kind of fault, shown on small sets of levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "fault_lines.h"
#include "levelgen/catalogue_check.h"
#include "levelgen/catalogue_files.h"
#include "levelgen/level_facts.h"
#include "levelgen/near_copies.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

#ifndef TAVREL_ASSET_DIR
#error "TAVREL_ASSET_DIR must name the asset dir"
#endif

namespace {

using namespace puzzle;
using namespace levelgen;
using levelgen_test::joined;
using levelgen_test::refuses;

// The files are read once, on the first call, and shared by all the tests. A failed read is
// reported in whichever test called first, and the later ones go on with what was read.
const CatalogueText& shippedText() {
    static const CatalogueText text = [] {
        CatalogueText t;
        std::string error;
        EXPECT_TRUE(readCatalogue(TAVREL_ASSET_DIR, t, error)) << error;
        return t;
    }();
    return text;
}

// The facts of one shipped level, or of another record put in its place.
LevelFacts facts(int tier, int number, const std::string& line) {
    // Tier and number are just the labels under which faults are reported. They need not match
    // where the line came from, and the tests below use this to put a record in another level's
    // place.
    Searcher searcher;
    return levelFacts(tier, number, line, searcher);
}
// Tiers count from 0 (easy) to 4 (expert) but numbers count from 1, so shipped(3, 20) reads index
// 19 of hard. A number of 0 would wrap round to a huge index.
LevelFacts shipped(int tier, int number) {
    return facts(tier, number, shippedText()[static_cast<std::size_t>(tier)][static_cast<std::size_t>(number - 1)]);
}

// The record of a board with its optimal moves.
std::string recordOf(const Board& b) { return writeRecord(b, solve(b).moves); }

TEST(SolverCatalogue, ShippedCatalogueKeepsEveryRule) {
    // hardware_concurrency may return 0 when the count is unknown, so at least two threads are
    // asked for.
    const std::vector<LevelFacts> all = catalogueFacts(shippedText(), static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
    Searcher searcher;
    // Each check returns its faults as lines, so comparing the joined text with an empty one
    // prints every broken rule when the test fails.
    EXPECT_EQ(joined(recordFaults(all)), "") << "sixty sound levels per tier";
    EXPECT_EQ(joined(bandFaults(all)), "") << "each level strictly inside its tier's band";
    EXPECT_EQ(joined(orderFaults(all)), "") << "difficulty rising within tiers, moves across them, expert's longest";
    EXPECT_EQ(joined(teachingFaults(all, searcher)), "") << "easy 1-10 teach their ideas";
    EXPECT_EQ(joined(nearCopyFaults(all, searcher)), "") << "no near-copies";
}

// The first expert level of at least seven blocks, less blocks from the end until it is solvable and not open.
Board innerOfAnExpertLevel(int& number) {
    // The caller's variable is the loop counter itself, so on return it holds the number of the
    // expert level that the inner board was cut from, which the expected fault names.
    for (number = 1; number <= 60; ++number) {
        Board b = shipped(4, number).board;
        if (b.blocks.size() < 7) {
            continue;
        }
        // Each try takes a single block out of a fresh copy, the last one first, so the result has
        // exactly one block fewer than the level. The loop stops before index 0, because the start
        // block has to stay.
        for (std::size_t drop = b.blocks.size() - 1; drop >= 1; --drop) {
            Board inner = b;
            inner.blocks.erase(inner.blocks.begin() + static_cast<std::ptrdiff_t>(drop));
            // Taking a block away can open the start block's way. Such a board would be no sound
            // level, so the next block is tried instead.
            if (solve(inner).solvable && !startHasClearPath(inner)) {
                return inner;
            }
        }
    }
    ADD_FAILURE() << "no expert level of seven blocks or more";
    return {};
}

TEST(SolverCatalogue, RefusesALevelInsideAnother) {
    int number = 0;
    const Board inner = innerOfAnExpertLevel(number);
    Searcher searcher;
    // The smaller board is given a different tier from the level around it, so the check has to
    // compare levels across tiers as well.
    const std::vector<LevelFacts> pair = {facts(1, 30, recordOf(inner)), shipped(4, number)};
    EXPECT_TRUE(refuses(nearCopyFaults(pair, searcher), {"medium 30 lies inside expert " + std::to_string(number)}))
        << joined(nearCopyFaults(pair, searcher));
}

TEST(SolverCatalogue, RefusesALevelThatStartsInAnothersCluster) {
    const LevelFacts hard = shipped(3, 20);
    Board moved = hard.board;
    for (std::size_t b = 1; b < moved.blocks.size(); ++b) {
        const Block& bl = moved.blocks[b];
        // A move names the block, its position and the position it goes to. One cell forward is
        // tried first, then one cell back, and the first block that can slide ends the loop, so
        // the result is one legal slide from the level.
        const Move m{static_cast<int>(b), bl.pos(), bl.pos() + 1};
        if (applyMove(moved, m) || applyMove(moved, Move{m.block, m.from, m.from - 1})) {
            break;
        }
    }
    // If no block could slide, both boards would be equal and the test would no longer show what
    // its name says.
    ASSERT_NE(moved, hard.board);
    Searcher searcher;
    const std::vector<LevelFacts> pair = {hard, facts(3, 21, recordOf(moved))};
    EXPECT_TRUE(refuses(nearCopyFaults(pair, searcher), {"hard 21 starts in the cluster of hard 20"}))
        << joined(nearCopyFaults(pair, searcher));
}

TEST(SolverCatalogue, RefusesAMirroredPair) {
    const LevelFacts advanced = shipped(2, 10);
    Searcher searcher;
    const std::vector<LevelFacts> pair = {advanced, facts(2, 40, recordOf(mirrored(advanced.board)))};
    // The mirrored record passes alone, so the fault below can come only from comparing it with
    // the other level.
    EXPECT_EQ(pair[1].fault, "") << "the mirror image is a sound level of its own";
    EXPECT_TRUE(refuses(nearCopyFaults(pair, searcher), {"advanced 40 is the mirror image of a position of advanced 10"}))
        << joined(nearCopyFaults(pair, searcher));
}

TEST(SolverCatalogue, RefusesBoardsOneBlockApart) {
    // A board of six blocks and the same board with its last block slid one cell along its lane: a player would take
    // them for one puzzle even where the slide does not join their clusters.
    Board a = shipped(4, 60).board;
    a.blocks.resize(6);
    Board b = a;
    // The block goes one cell back, or forward when it is already at 0, so its position never
    // becomes negative. It is set directly and not through applyMove, so nothing checks whether
    // the cell is free.
    b.blocks[5].setPos(b.blocks[5].pos() == 0 ? 1 : b.blocks[5].pos() - 1);
    EXPECT_TRUE(oneBlockMoved(blockSet(a), blockSet(b)));
    Searcher searcher;
    // The stored 0 is a filler and not a solved optimum. The pair is expected to be reported all
    // the same, since the comparison looks at the blocks.
    std::vector<LevelFacts> pair = {facts(3, 1, writeRecord(a, 0)), facts(3, 2, writeRecord(b, 0))};
    EXPECT_TRUE(refuses(nearCopyFaults(pair, searcher), {"hard 1 and hard 2 differ in one block only"}))
        << joined(nearCopyFaults(pair, searcher));
}

TEST(SolverCatalogue, NearCopyRulesAsATable) {
    const BlockSet six = blockSet(shipped(4, 60).board);  // 13 blocks
    // The sets are sorted with the start block in front, so every cut from the beginning keeps it.
    // Only noStart, which begins at the second entry, leaves it out.
    BlockSet inner(six.begin(), six.begin() + 6);
    ASSERT_EQ(std::get<0>(inner[0]), 0) << "the start block sorts first";
    struct Case {
        const char* what;
        BlockSet a, b;
        bool inside, moved;
    };
    BlockSet five(six.begin(), six.begin() + 5);
    BlockSet nine(six.begin(), six.begin() + 9);
    BlockSet ten(six.begin(), six.begin() + 10);
    BlockSet noStart(six.begin() + 1, six.begin() + 8);
    BlockSet otherPlace = inner;
    // One coordinate of the last entry changes, so the two sets share five blocks and differ in
    // the sixth.
    std::get<1>(otherPlace.back()) += 1;
    // Three more blocks still count as lying inside (six in nine), four more do not (six in ten).
    // Two equal sets are neither inside one another nor one block apart.
    const std::vector<Case> cases = {
        {"six blocks inside nine", inner, nine, true, false},    {"six blocks inside ten: four more", inner, ten, false, false},
        {"five blocks are too few", five, nine, false, false},   {"the same blocks", inner, inner, false, false},
        {"without the start block", noStart, six, false, false}, {"one block elsewhere", inner, otherPlace, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(liesInside(c.a, c.b), c.inside) << c.what;
        EXPECT_EQ(oneBlockMoved(c.a, c.b), c.moved) << c.what;
    }
}

TEST(SolverCatalogue, BlockSetPairsAreThoseATestOfEveryPairFinds) {
    // Expert 60 less blocks from its end (5 to 13 blocks), twice the same, one block moved, the start block moved:
    // the pairs found by hashes of block sets are those of the two rules over every ordered pair.
    const Board full = shipped(4, 60).board;
    std::vector<Board> boards;
    // With 13 blocks in the full board this gives indices 0 to 8 for 5 to 13 blocks, so index 3
    // has eight blocks and index 4 has nine. The copy and the two changed boards follow as 9, 10
    // and 11.
    for (std::size_t n = 5; n <= full.blocks.size(); ++n) {
        Board b = full;
        b.blocks.resize(n);
        boards.push_back(b);
    }
    boards.push_back(boards[3]);
    Board moved = boards[4];
    moved.blocks.back().setPos(moved.blocks.back().pos() == 0 ? 1 : moved.blocks.back().pos() - 1);
    boards.push_back(moved);
    Board startMoved = boards[4];
    startMoved.blocks[0].x = startMoved.blocks[0].x == 0 ? 1 : 0;
    boards.push_back(startMoved);
    std::vector<std::tuple<std::size_t, std::size_t, Likeness>> everyPair;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        for (std::size_t j = 0; j < boards.size(); ++j) {
            // Lying inside has a direction, so both orders of a pair are tested. Being one block
            // apart has none, so it is recorded once, with the lower index first.
            if (i != j && liesInside(blockSet(boards[i]), blockSet(boards[j]))) everyPair.emplace_back(i, j, Likeness::Inside);
            if (i < j && oneBlockMoved(blockSet(boards[i]), blockSet(boards[j]))) everyPair.emplace_back(i, j, Likeness::OneBlockApart);
        }
    }
    std::vector<std::tuple<std::size_t, std::size_t, Likeness>> found;
    for (const NearCopy& p : blockSetPairs(boards)) {
        found.emplace_back(p.first, p.second, p.likeness);
        if (p.likeness == Likeness::Inside) {
            EXPECT_EQ(p.added, boards[p.second].blocks.size() - boards[p.first].blocks.size());
        }
    }
    // The vectors are compared in order, so blockSetPairs must return its pairs by rising first
    // index and then second, as the loops above do.
    EXPECT_EQ(found, everyPair);
    // Without a lower bound, two empty lists would be equal and the test would pass on nothing.
    EXPECT_GE(everyPair.size(), 20u) << "the boards hold pairs of every kind";
}

TEST(SolverCatalogue, RefusesALevelOutsideItsBand) {
    // Easy 30 and expert 30 trade places.
    const std::vector<LevelFacts> swapped = {facts(0, 30, shippedText()[4][29]), facts(4, 30, shippedText()[0][29])};
    const std::vector<std::string> faults = bandFaults(swapped);
    // The expected text is given in parts around the measured difficulty, so the test does not
    // depend on its exact value.
    EXPECT_TRUE(refuses(faults, {"easy 30: difficulty", "outside the band of easy (0.0 to 3.0)"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"expert 30: difficulty", "outside the band of expert"})) << joined(faults);
}

TEST(SolverCatalogue, RefusesAnOutOfOrderTier) {
    // Hard 9-11 and 49-51, with levels 10 and 50 trading places.
    std::vector<LevelFacts> hard;
    for (int n : {9, 10, 11, 49, 50, 51}) {
        // Slot 10 takes index 49 (level 50), slot 50 takes index 9 (level 10), and the others take
        // their own line at n - 1.
        hard.push_back(facts(3, n, shippedText()[3][static_cast<std::size_t>(n == 10 ? 49 : n == 50 ? 9 : n - 1)]));
    }
    const std::vector<std::string> faults = orderFaults(hard);
    // The hard level now in slot 10 makes 11 look too easy, and the easier one in slot 50 falls
    // below 49. Slot 10 itself still rises above 9, so the fault is reported at the level after
    // it.
    EXPECT_TRUE(refuses(faults, {"hard 11: difficulty", "is below that of hard 10"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"hard 50: difficulty", "is below that of hard 49"})) << joined(faults);
    EXPECT_FALSE(refuses(faults, {"hard 10: difficulty"})) << joined(faults);
}

TEST(SolverCatalogue, RefusesTiersWhoseMovesDoNotRiseOrWhoseLongestAreShort) {
    // Moves and difficulties alone: medium's median below easy's; the longest level the easiest of expert; then
    // expert's ten longest short of 46 moves.
    std::vector<LevelFacts> levels;
    for (int t = 0; t < 5; ++t) {
        for (int n = 1; n <= 60; ++n) {
            LevelFacts f;
            f.tier = t;
            f.number = n;
            // This gives 10, 3, 30, 40 and 50 moves by tier, so only medium fails to rise.
            // Difficulty runs from t + 0.01 to t + 0.60, which makes number 60 the hardest of each
            // tier.
            f.moves = t == 1 ? 3 : 10 * (t + 1);
            f.difficulty = t + n / 100.0;
            levels.push_back(f);
        }
    }
    levels[4 * 60].moves = 60;  // expert 1
    std::vector<std::string> faults = orderFaults(levels);
    EXPECT_TRUE(refuses(faults, {"medium: median optimal moves 3.0 do not rise above the tier below (10.0)"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"expert 1, the longest level (60 moves), is not among expert's ten hardest"})) << joined(faults);
    // The ten longest now average (60 + 9 x 50) / 10 = 51 moves, well over 46, so that rule must
    // stay quiet.
    EXPECT_FALSE(refuses(faults, {"ten longest"})) << joined(faults);
    for (LevelFacts& f : levels) {
        f.moves = f.tier == 4 ? 45 : f.moves;
    }
    // Now the average is (46 + 9 x 45) / 10 = 45.1, just short of 46, while the longest level is
    // also the hardest.
    levels[4 * 60 + 59].moves = 46;  // expert 60, the hardest, is the longest
    faults = orderFaults(levels);
    EXPECT_TRUE(refuses(faults, {"expert: its ten longest levels average 45.1 optimal moves, fewer than 46"})) << joined(faults);
    EXPECT_FALSE(refuses(faults, {"is not among expert's ten hardest"})) << joined(faults);
}

TEST(SolverCatalogue, RefusesATeachingPackOutOfOrder) {
    // Easy 2 and 3 trade places: par falls, and neither shows its idea.
    std::vector<LevelFacts> easy;
    for (int n = 1; n <= 10; ++n) {
        // Slot 2 reads index 2 (level 3) and slot 3 reads index 1 (level 2). The lower par then
        // comes second, so the fall is reported at easy 3.
        easy.push_back(facts(0, n, shippedText()[0][static_cast<std::size_t>(n == 2 ? 2 : n == 3 ? 1 : n - 1)]));
    }
    Searcher searcher;
    const std::vector<std::string> faults = teachingFaults(easy, searcher);
    EXPECT_TRUE(refuses(faults, {"easy 3: par", "falls below the level before"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"easy 2 (teaching \"a long blocker\")"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"easy 3 (teaching \"two blockers\")"})) << joined(faults);
}

TEST(SolverCatalogue, RefusesRecordsThatAreNoSoundLevel) {
    std::string wrongPar = shippedText()[2][0];
    // The 7 is the length of the searched text, so the replacement starts at the first digit of
    // the count. It runs to the end of the line, and the two braces close the record again, which
    // works only while moves is the last entry.
    wrongPar.replace(wrongPar.rfind("moves\":") + 7, std::string::npos, "99}}");
    // One record has a wrong count, one is cut off, and one is open: its start block is in row 3
    // while the 1 x 2 block covers rows 4 and 5. As no easy levels are given, the count of levels
    // per tier is reported too.
    const std::vector<LevelFacts> bad = {
        facts(2, 1, wrongPar), facts(2, 2, "{\"w\":6"),
        facts(2, 3,
              recordOf(*parseRecord(R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":4,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})")))};
    const std::vector<std::string> faults = recordFaults(bad);
    EXPECT_TRUE(refuses(faults, {"advanced 1: stores 99 moves, needs"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"advanced 2: not a JSON object"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"advanced 3: the start block can drive straight out"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"easy has 0 levels, not 60"})) << joined(faults);
}

}  // namespace

// Checks of the committed level catalogues assets/tavrel/0..4.txt: format, board rules, stored moves, distinct
// puzzles and rising difficulty.
//
// Difficulty rule checked here: within a difficulty, moves never decrease from level 1 to level 60; every level of
// difficulty d + 1 needs more moves than every level of difficulty d (the bands do not overlap); easy levels need
// at most 8 moves, and easy level 1 has a single blocker.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

#ifndef TAVREL_ASSET_DIR
#error "TAVREL_ASSET_DIR must name the asset dir"
#endif

namespace {

using namespace puzzle;

constexpr int kDifficulties = 5;
constexpr int kLevels = 60;

struct Level {
    int difficulty = 0;
    int number = 0;  // 1-based
    std::string line;
    Board board;
    int moves = -1;  // stored "s".moves
};

std::string where(const Level& l) { return "tavrel/" + std::to_string(l.difficulty) + " level " + std::to_string(l.number); }

// Lines of one catalogue; a final line feed gives no extra record.
std::vector<std::string> readLines(int d) {
    const std::string path = std::string(TAVREL_ASSET_DIR) + "/tavrel/" + std::to_string(d) + ".txt";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> lines;
    std::string text = ss.str();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The levels of one catalogue, parsed on first use (each test process reads only what it checks: parsing is slow
// in the sanitizer build).
const std::vector<Level>& levelsOf(int d) {
    static std::vector<Level> cache[kDifficulties];
    static bool loaded[kDifficulties] = {};
    std::vector<Level>& out = cache[d];
    if (!loaded[d]) {
        loaded[d] = true;
        const std::vector<std::string> lines = readLines(d);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Level l;
            l.difficulty = d;
            l.number = static_cast<int>(i) + 1;
            l.line = lines[i];
            if (const auto b = parseRecord(lines[i])) {
                l.board = *b;
            }
            l.moves = parseStoredMoves(lines[i]).value_or(-1);
            out.push_back(std::move(l));
        }
    }
    return out;
}

class Catalogue : public ::testing::TestWithParam<int> {};

TEST_P(Catalogue, RecordsAreAsTheEditorWritesThem) {
    const auto& levels = levelsOf(GetParam());
    EXPECT_GE(static_cast<int>(levels.size()), kLevels);
    for (const Level& l : levels) {
        ASSERT_TRUE(parseRecord(l.line)) << where(l) << ": not a JSON object";
        ASSERT_GE(l.moves, 0) << where(l) << ": no \"s\":{\"moves\":N}";
        // Compact JSON, keys in the editor's order, "s" last: writing the parsed record gives the same text.
        EXPECT_EQ(writeRecord(l.board, l.moves), l.line) << where(l);
        EXPECT_EQ(checkEditorRecord(l.board), "") << where(l);
        EXPECT_EQ(l.board.w, 6) << where(l);
        EXPECT_EQ(l.board.h, 6) << where(l);
        EXPECT_FALSE(startHasClearPath(l.board)) << where(l) << ": the start block can drive straight out";
    }
}

TEST_P(Catalogue, StoredMovesAreTheOptimum) {
    Searcher searcher;
    for (const Level& l : levelsOf(GetParam())) {
        if (!checkBoard(l.board).empty()) {
            ADD_FAILURE() << where(l) << ": " << checkBoard(l.board);
            continue;
        }
        const Solution sol = searcher.solve(l.board);
        ASSERT_TRUE(sol.solvable) << where(l);
        EXPECT_EQ(sol.moves, l.moves) << where(l);
        EXPECT_GE(sol.moves, 2) << where(l);
    }
}

TEST_P(Catalogue, MovesRiseWithinTheDifficulty) {
    const auto& levels = levelsOf(GetParam());
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_LE(levels[i - 1].moves, levels[i].moves) << where(levels[i]);
    }
}

std::string catalogueName(const ::testing::TestParamInfo<int>& p) { return "tavrel" + std::to_string(p.param); }

INSTANTIATE_TEST_SUITE_P(SolverCatalogue, Catalogue, ::testing::Range(0, kDifficulties), catalogueName);

TEST(SolverCatalogue, DifficultyBandsDoNotOverlap) {
    for (int d = 0; d + 1 < kDifficulties; ++d) {
        int maxMoves = 0, minNext = 1 << 30;
        for (const Level& l : levelsOf(d)) {
            maxMoves = std::max(maxMoves, l.moves);
        }
        for (const Level& l : levelsOf(d + 1)) {
            minNext = std::min(minNext, l.moves);
        }
        EXPECT_LT(maxMoves, minNext) << "difficulty " << d + 1 << " starts below the hardest level of " << d;
    }
}

TEST(SolverCatalogue, EasyLevelsTeachTheRules) {
    const auto& easy = levelsOf(0);
    ASSERT_GE(easy.size(), 3u);
    EXPECT_EQ(easy[0].board.blocks.size(), 2u) << "level 1: the start block and one blocker";
    EXPECT_EQ(easy[0].moves, 2);
    EXPECT_LE(easy[1].board.blocks.size(), 3u);
    for (const Level& l : easy) {
        EXPECT_LE(l.moves, 8) << where(l) << ": easy levels are a few moves";
    }
}

// Block set of a level without positions along the axes: two positions can only be in one cluster if these agree.
std::vector<std::tuple<int, int, int, int>> signature(const Board& b) {
    std::vector<std::tuple<int, int, int, int>> sig;
    for (std::size_t i = 0; i < b.blocks.size(); ++i) {
        const Block& bl = b.blocks[i];
        sig.emplace_back(i == 0 ? 0 : 1, bl.horizontal() ? 0 : 1, bl.lane(), bl.length());
    }
    std::sort(sig.begin() + 1, sig.end());
    return sig;
}

TEST(SolverCatalogue, NoTwoLevelsAreOnePuzzle) {
    std::map<std::vector<std::tuple<int, int, int, int>>, std::vector<const Level*>> groups;
    std::map<std::string, const Level*> positions;
    for (int d = 0; d < kDifficulties; ++d) {
        for (const Level& l : levelsOf(d)) {
            const std::string text = writeRecord(canonical(l.board));
            const auto [it, fresh] = positions.emplace(text, &l);
            EXPECT_TRUE(fresh) << where(l) << " is the same position as " << where(*it->second);
            groups[signature(l.board)].push_back(&l);
        }
    }
    // Within a group of equal block sets, the cluster keys must differ (one level reachable from another otherwise).
    for (const auto& [sig, members] : groups) {
        if (members.size() < 2) {
            continue;
        }
        std::map<std::string, const Level*> keys;
        for (const Level* l : members) {
            const auto [it, fresh] = keys.emplace(clusterKey(l->board), l);
            EXPECT_TRUE(fresh) << where(*l) << " is in the cluster of " << where(*it->second);
        }
    }
}

}  // namespace

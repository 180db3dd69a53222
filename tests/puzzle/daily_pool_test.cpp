// Checks of the shipped daily and more files (assets/tavrel/daily.txt, more0.txt .. more4.txt) by levelgen's daily
// check, and of that check: it refuses each kind of fault, shown on a few lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fault_lines.h"
#include "levelgen/catalogue_files.h"
#include "levelgen/daily_check.h"
#include "levelgen/daily_files.h"
#include "levelgen/near_copies.h"
#include "levelgen/pool.h"
#include "levelgen_boards.h"
#include "puzzle/board.h"
#include "puzzle/share_code.h"
#include "puzzle/solver.h"

#ifndef TAVREL_ASSET_DIR
#error "TAVREL_ASSET_DIR must name the asset dir"
#endif
#ifndef TAVREL_POOL_FILE
#error "TAVREL_POOL_FILE must name the pool file"
#endif

namespace {

using namespace puzzle;
using namespace levelgen;
using levelgen_test::board6;
using levelgen_test::joined;
using levelgen_test::refuses;

const std::vector<PoolEntry>& pool() {
    // The pool is read once and kept until the program ends, so references to its entries, such as
    // those poolBoard returns, stay valid through every test.
    static const std::vector<PoolEntry> entries = [] {
        std::ifstream in(TAVREL_POOL_FILE);
        std::vector<PoolEntry> p;
        std::string error;
        EXPECT_TRUE(readPool(in, p, error)) << error;
        return p;
    }();
    return entries;
}

const PoolDifficulties& grades() {
    // The difficulties are worked out over the whole pool, not for one board at a time, so they
    // are computed once and handed to each call of boardLineFacts.
    static const PoolDifficulties d = poolDifficulties(pool());
    return d;
}

const std::vector<NamedBoard>& catalogue() {
    static const std::vector<NamedBoard> boards = [] {
        CatalogueText text;
        std::string error;
        EXPECT_TRUE(readCatalogue(TAVREL_ASSET_DIR, text, error)) << error;
        return catalogueBoards(text);
    }();
    return boards;
}

int threads() { return static_cast<int>(std::max(2u, std::thread::hardware_concurrency())); }

// The first board of the pool that is no catalogue level and satisfies `wanted`.
const PoolEntry& poolBoard(const std::function<bool(const PoolEntry&)>& wanted) {
    const auto isLevel = [](const PoolEntry& e) {
        return std::any_of(catalogue().begin(), catalogue().end(), [&](const NamedBoard& l) { return sameBoard(l.board, e.start); });
    };
    // The caller's condition is tested first, so the scan over all catalogue levels runs only for
    // entries that meet it.
    const auto it = std::find_if(pool().begin(), pool().end(), [&](const PoolEntry& e) { return wanted(e) && !isLevel(e); });
    EXPECT_NE(it, pool().end());
    // When nothing fits, the line above has already failed the test. The first entry is returned
    // so that the caller still gets a reference to a real board.
    return it == pool().end() ? pool().front() : *it;
}
const PoolEntry& poolBoardOfBand(int band) {
    // The minimum of moves is asked for as well as the band, so a board picked for a weekday is
    // not refused as too short.
    return poolBoard([band](const PoolEntry& e) { return e.moves >= kDailyMinMoves && dailyBandOf(e.difficulty) == band; });
}

// The board with its first block after the start block that can slide one cell slid so: a position of its cluster.
Board slidOneCell(const Board& board) {
    Board slid = board;
    for (std::size_t b = 1; b < slid.blocks.size(); ++b) {
        // One cell forward is tried, then one back. Blocks are tried from index 1, so the start
        // block stays where it is, and exactly one other block differs from the board passed in.
        const Move m{static_cast<int>(b), slid.blocks[b].pos(), slid.blocks[b].pos() + 1};
        if (applyMove(slid, m) || applyMove(slid, Move{m.block, m.from, m.from - 1})) {
            return slid;
        }
    }
    ADD_FAILURE() << "no block of " << writeRecord(board) << " can slide";
    return slid;
}

// A pool entry already carries its moves, so its line needs no search. The overload for a bare
// board has to solve it first.
std::string lineOf(const PoolEntry& e) { return boardLine(e.start, e.moves); }
std::string lineOf(const Board& b) { return boardLine(b, solve(b).moves); }

// A Monday, so that a week of lines runs Monday to Sunday.
const Date kMonday = kDailyFirst + std::chrono::days{4};

DailyFiles dailyOf(std::vector<std::string> lines) {
    DailyFiles files;
    // Line k belongs to this date plus k days, so the first line is 2026-01-05 and the second
    // 2026-01-06, the dates that the expected faults name.
    files.daily.from = kMonday;
    files.daily.lines = std::move(lines);
    return files;
}

TEST(DailyPool, ShippedFilesKeepEveryRule) {
    DailyFiles files;
    std::string error;
    ASSERT_TRUE(readDailyFiles(TAVREL_ASSET_DIR, files, error)) << error;
    // The facts of all lines are gathered once, on several threads, and shared by the checks
    // below. Only the check of the dates works from the daily file itself.
    const std::vector<BoardLineFacts> facts = boardLineFacts(files, grades(), threads());
    Searcher searcher;
    EXPECT_EQ(joined(lineFaults(facts)), "") << "playable boards of the pool with their optimal moves";
    EXPECT_EQ(joined(coverageFaults(files.daily)), "") << "a board for every date of the years the daily covers";
    EXPECT_EQ(joined(weekdayFaults(facts)), "") << "each weekday's board from its band";
    EXPECT_EQ(joined(tierFaults(facts)), "") << "each more board inside its tier's band, in rising difficulty";
    EXPECT_EQ(joined(copyFaults(catalogue(), facts, searcher)), "") << "no catalogue levels, no board twice, no near-copies";
    for (const BoardFile& more : files.more) {
        EXPECT_FALSE(more.lines.empty()) << "every tier has boards after its pack";
    }
}

TEST(DailyPool, RefusesLinesThatAreNoPlayableBoardWithItsOptimum) {
    const PoolEntry& board = poolBoardOfBand(3);
    const std::string code = shareCode(board.start);
    std::string slip = code;
    // The second character becomes an A, or a B if it was an A, so it always differs from the real
    // code.
    slip[1] = slip[1] == 'A' ? 'B' : 'A';
    std::string lower;
    // tolower is undefined for a negative char, hence the cast. The code in small letters still
    // names the same board, so the fault is about its spelling and not about a code that cannot be
    // read.
    for (const char c : code) lower += char(std::tolower(static_cast<unsigned char>(c)));
    Board open = board6({{0, 3, 2, 1}, {4, 4, 1, 2}, {1, 0, 3, 1}});    // nothing between the start block and the exit
    // The 3 x 1 fills the row from x 3 to the edge and can move only along that row, so it can
    // never let the start block past.
    Board walled = board6({{0, 3, 2, 1}, {3, 3, 3, 1}, {2, 0, 1, 3}});  // a block of the start block's row ahead of it
    // The 1 x 3 covers rows 2 to 4 and so stands in the start block's row. That way the fault
    // reported is the size of the board and not an open path.
    Board seven = board6({{0, 3, 2, 1}, {3, 2, 1, 3}});
    seven.w = seven.h = seven.exitX = 7;
    const PoolEntry& short2 = poolBoard([](const PoolEntry& e) { return e.moves == 2; });
    const Board moved = slidOneCell(board.start);  // a position of the pool board's cluster, which the pool does not hold
    // The slid board must keep enough moves, or it would be refused as too short before its
    // absence from the pool could show.
    ASSERT_GE(solve(moved).moves, kDailyMinMoves);
    struct Case {
        std::string line, fault;
    };
    // The first line is sound and must bring no fault. Every other line is spoiled in one way and
    // names the fault it should bring.
    const std::vector<Case> cases = {
        {lineOf(board), ""},
        {code, "is not \"<CODE> <moves>\""},
        {code + " 1x", "is not \"<CODE> <moves>\""},
        {slip + " " + std::to_string(board.moves), "no board code: "},
        {lower + " " + std::to_string(board.moves), "not written as levelgen writes it (" + lineOf(board) + ")"},
        {boardLine(open, 1), "a board the game cannot play: the start block can drive straight out"},
        {boardLine(seven, 5), "a board the game cannot play: not 6x6"},
        {boardLine(walled, 5), "a board the game cannot play: unsolvable"},
        {code + " " + std::to_string(board.moves + 1), "stores " + std::to_string(board.moves + 1) + " moves, needs"},
        {lineOf(short2), "needs fewer than 3 moves"},
        {lineOf(moved), "is no board of the pool"},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    const std::vector<std::string> faults = lineFaults(boardLineFacts(dailyOf(lines), grades(), 2));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        // Case k is line k, so its date tells which fault belongs to it: the third case, for
        // example, is reported under 2026-01-07.
        const std::string name = "daily " + dateText(kMonday + std::chrono::days{k}) + " (\"" + cases[k].line + "\")";
        if (cases[k].fault.empty()) {
            EXPECT_FALSE(refuses(faults, {name})) << joined(faults);
        } else {
            EXPECT_TRUE(refuses(faults, {name + ": " + cases[k].fault})) << name << joined(faults);
        }
    }
}

TEST(DailyPool, RefusesADailyThatMissesDates) {
    struct Case {
        Date from;
        std::size_t lines;
        const char* fault;  // "" when there is none
    };
    // Both end dates count, hence the 1: from 2026-01-01 to 2036-12-31 there are 11 x 365 days and
    // 3 leap days, 4018 in all.
    const std::size_t days = static_cast<std::size_t>((kDailyLast - kDailyFirst).count()) + 1;
    // Starting a day early is fine as long as the end is still reached. Starting a day late is
    // refused even though as many lines then run past the last date.
    for (const Case& c : std::vector<Case>{
             {kDailyFirst, days, ""},
             {kDailyFirst - std::chrono::days{1}, days + 1, ""},
             {kDailyFirst + std::chrono::days{1}, days, "the daily starts on 2026-01-02, after 2026-01-01"},
             {kDailyFirst, days - 1, "the daily's boards end on 2036-12-30, before 2036-12-31"},
             {kDailyFirst, 0, "the daily has no boards"},
         }) {
        BoardFile daily;
        daily.from = c.from;
        // The lines are left empty because this check goes by the first date and the number of
        // lines and does not read the boards.
        daily.lines.assign(c.lines, "");
        const std::vector<std::string> faults = coverageFaults(daily);
        if (*c.fault == '\0') {
            EXPECT_EQ(joined(faults), "");
        } else {
            EXPECT_TRUE(refuses(faults, {c.fault})) << joined(faults);
        }
    }
}

TEST(DailyPool, RefusesAWeekdaysBoardOutsideItsBand) {
    // A week of boards from Monday's band to Sunday's, then Monday and Sunday trade boards.
    std::vector<std::string> week;
    // Band 0 is Monday's and band 6 is Sunday's, and the file starts on a Monday, so each board
    // falls on its own weekday. The check right after shows that the week is clean before the
    // trade.
    for (int band = 0; band < 7; ++band) week.push_back(lineOf(poolBoardOfBand(band)));
    EXPECT_EQ(joined(weekdayFaults(boardLineFacts(dailyOf(week), grades(), 2))), "");
    std::swap(week.front(), week.back());
    const std::vector<std::string> faults = weekdayFaults(boardLineFacts(dailyOf(week), grades(), 2));
    EXPECT_TRUE(refuses(faults, {"daily 2026-01-05, a Monday: difficulty", "lies outside Monday's band (0.00 to 2.60)"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"daily 2026-01-11, a Sunday: difficulty", "lies outside Sunday's band (6.03 and up)"})) << joined(faults);
    // Exactly two faults means that the five days between, whose boards did not move, are not
    // reported.
    EXPECT_EQ(faults.size(), 2u) << joined(faults);
}

TEST(DailyPool, RefusesAMoreBoardOutsideItsTierOrOutOfOrder) {
    // Both bounds are left out, and the ranges used below do not overlap, so the order of the
    // picked difficulties is known without knowing their values.
    const auto inside = [](double lo, double hi) {
        return lineOf(poolBoard([=](const PoolEntry& e) { return e.moves >= kDailyMinMoves && lo < e.difficulty && e.difficulty < hi; }));
    };
    DailyFiles files;
    // Index 1 is medium. The second board falls below the first, and the third lies under the
    // band's lower end of 3.0. The fourth, at 3.3 to 3.4, is below the first but must pass, so a
    // board is not measured against the highest difficulty so far.
    files.more[1].lines = {inside(3.5, 3.6), inside(3.1, 3.2), inside(2.0, 2.5), inside(3.3, 3.4)};
    const std::vector<std::string> faults = tierFaults(boardLineFacts(files, grades(), 2));
    EXPECT_TRUE(refuses(faults, {"more medium 2: difficulty", "is below that of more medium 1"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"more medium 3: difficulty", "lies outside the band of medium (3.0 to 4.5)"})) << joined(faults);
    EXPECT_FALSE(refuses(faults, {"more medium 1:"})) << joined(faults);
    EXPECT_FALSE(refuses(faults, {"more medium 4:"})) << "rising again after a board outside the band" << joined(faults);
}

// The first catalogue level of at least seven blocks, less its last block: solvable, and still blocked.
Board insideALevel(std::string& name) {
    for (const NamedBoard& level : catalogue()) {
        Board inner = level.board;
        if (inner.blocks.size() < 7) continue;
        inner.blocks.pop_back();
        // A start block with a free way needs a single move, so asking for the daily's minimum
        // also rules out boards that removing the block has opened.
        if (solve(inner).moves >= kDailyMinMoves) {
            // The name is set only when a board is found and tells the caller which level the
            // inner board must be reported against.
            name = level.name;
            return inner;
        }
    }
    ADD_FAILURE() << "no level of seven blocks whose last block can go";
    return {};
}

TEST(DailyPool, RefusesCatalogueLevelsRepeatsAndNearCopies) {
    const PoolEntry& board = poolBoard([](const PoolEntry& e) { return e.moves >= kDailyMinMoves && e.start.blocks.size() >= 6; });
    const Board slid = slidOneCell(board.start);  // one block apart, and in one cluster
    std::string outer;
    const Board inner = insideALevel(outer);
    // The catalogue lists the tiers one after another, 60 levels each, so index 30 is number 31 of
    // the first tier.
    const NamedBoard& level = catalogue()[30];  // easy 31
    DailyFiles files = dailyOf({lineOf(board), lineOf(board)});
    // These become more easy 1 to 4: a catalogue level, a board inside another level, a neighbour
    // of the daily board by one slide, and its mirror image.
    files.more[0].lines = {lineOf(level.board), lineOf(inner), lineOf(slid), lineOf(mirrored(board.start))};
    Searcher searcher;
    // One line can bring several faults. The repeated level is both the same board and in the same
    // cluster, and the slid board is both one block apart from the daily's board and in its
    // cluster.
    const std::vector<std::string> faults = copyFaults(catalogue(), boardLineFacts(files, grades(), 2), searcher);
    EXPECT_TRUE(refuses(faults, {"daily 2026-01-06 is the same board as daily 2026-01-05"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"more easy 1 is the same board as " + level.name})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"more easy 1 starts in the cluster of " + level.name})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"more easy 2 lies inside " + outer})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"daily 2026-01-05 and more easy 3 differ in one block only"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"more easy 3 starts in the cluster of daily 2026-01-05"})) << joined(faults);
    EXPECT_TRUE(refuses(faults, {"more easy 4 is the mirror image of a position of daily 2026-01-05"})) << joined(faults);
}

}  // namespace

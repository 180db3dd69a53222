// The daily and more files' rules, checked over the facts of their lines.
#include "levelgen/daily_check.h"

#include <atomic>
#include <map>

#include "levelgen/board_text.h"
#include "levelgen/level_facts.h"
#include "levelgen/near_copies.h"
#include "levelgen/number_text.h"
#include "levelgen/parallel.h"
#include "puzzle/share_code.h"

namespace levelgen {

namespace {

// The canonical form gives one key to boards that differ only in the order of their blocks. The
// pool's table and the lookups must both use it, or equal boards would not meet.
std::string poolKey(const puzzle::Board& board) { return boardText(puzzle::canonical(board)); }

// Why the line's board cannot be played as a daily or more board; empty when it can.
std::string unplayable(const puzzle::Board& board) {
    if (const std::string why = puzzle::checkEditorRecord(board); !why.empty()) {
        return why;
    }
    if (board.w != 6 || board.h != 6) {
        return "not 6x6";
    }
    if (puzzle::startHasClearPath(board)) {
        return "the start block can drive straight out";
    }
    return "";
}

// Reads the line into its board and checks it: the fault, else moves and difficulty.
void readLine(BoardLineFacts& f, const PoolDifficulties& pool, puzzle::Searcher& searcher) {
    // Works in stages and leaves at the first one that fails. The board is stored only after it
    // has proved playable, so a line refused earlier keeps a board without blocks, which
    // copyFaults uses to pass over it.
    const std::optional<BoardLineFields> fields = splitBoardLine(f.line);
    if (!fields) {
        f.fault = "is not \"<CODE> <moves>\"";
        return;
    }
    f.storedMoves = fields->moves;
    const puzzle::CodeReading reading = puzzle::readShareCode(fields->code);
    if (!reading.board) {
        f.fault = "no board code: " + reading.refusal;
        return;
    }
    if (const std::string why = unplayable(*reading.board); !why.empty()) {
        f.fault = "a board the game cannot play: " + why;
        return;
    }
    f.board = *reading.board;
    // Writing the board again and comparing the text catches lines that read correctly but are
    // spelled differently from the tool's own output.
    if (boardLine(f.board, f.storedMoves) != f.line) {
        f.fault = "not written as levelgen writes it (" + boardLine(f.board, f.storedMoves) + ")";
        return;
    }
    const puzzle::Solution solution = searcher.solve(f.board);
    f.moves = solution.moves;
    // The difficulty is looked up before the move checks, so a line with a wrong move count still
    // takes part in the weekday and tier rules.
    const auto grade = pool.find(poolKey(f.board));
    if (grade != pool.end()) {
        f.difficulty = grade->second;
    }
    // Solvability comes first in the chain, since the comparisons of move counts mean nothing for
    // a board without a solution.
    if (!solution.solvable) {
        f.fault = "a board the game cannot play: unsolvable";
    } else if (f.moves != f.storedMoves) {
        f.fault = "stores " + std::to_string(f.storedMoves) + " moves, needs " + std::to_string(f.moves);
    } else if (f.moves < kDailyMinMoves) {
        f.fault = "needs fewer than " + std::to_string(kDailyMinMoves) + " moves";
    } else if (!f.difficulty) {
        f.fault = "is no board of the pool, so its difficulty is unknown";
    }
}

// The facts of every line before they are read: names, dates and tiers.
std::vector<BoardLineFacts> unreadLines(const DailyFiles& files) {
    // The daily lines come first, in date order, then the other lines tier by tier. tierFaults
    // depends on this order when it compares a line with the one before.
    std::vector<BoardLineFacts> facts;
    for (std::size_t k = 0; k < files.daily.lines.size(); ++k) {
        BoardLineFacts f;
        // Line k belongs to the k-th day after the first date. Without a first date the count
        // starts at kDailyFirst, so that lines still have names; coverageFaults reports the
        // missing date.
        f.date = files.daily.from.value_or(kDailyFirst) + std::chrono::days{k};
        f.name = "daily " + dateText(*f.date);
        f.line = files.daily.lines[k];
        facts.push_back(std::move(f));
    }
    for (int t = 0; t < kTiers; ++t) {
        const std::vector<std::string>& lines = files.more[static_cast<std::size_t>(t)].lines;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            BoardLineFacts f;
            f.tier = t;
            f.name = std::string("more ") + kTierNames[static_cast<std::size_t>(t)] + " " + std::to_string(k + 1);
            f.line = lines[k];
            facts.push_back(std::move(f));
        }
    }
    return facts;
}

std::string bandText(int band) {
    const double hi = kDailyBandFloor[static_cast<std::size_t>(band) + 1];
    // The last band's upper bound is just a large number, so it is worded as open: band 3 reads
    // "3.75 to 4.40", band 6 "6.03 and up".
    return fixed(kDailyBandFloor[static_cast<std::size_t>(band)], 2) + (band + 1 < kDailyBands ? " to " + fixed(hi, 2) : " and up");
}

}  // namespace

PoolDifficulties poolDifficulties(const std::vector<PoolEntry>& pool) {
    PoolDifficulties d;
    for (const PoolEntry& e : pool) {
        // emplace keeps an existing entry, so if the pool holds a board twice, the first
        // difficulty counts.
        d.emplace(poolKey(e.start), e.difficulty);
    }
    return d;
}

// Lays out all facts first and then fills them in parallel. A task writes its own element only and
// the vector does not grow meanwhile, so the results need no lock and keep the order of the files.
std::vector<BoardLineFacts> boardLineFacts(const DailyFiles& files, const PoolDifficulties& pool, int threads) {
    std::vector<BoardLineFacts> facts = unreadLines(files);
    // One searcher per worker, because a searcher keeps state from its last search. A thread count
    // of 0 or less is raised to 1 here and in the call below.
    std::vector<puzzle::Searcher> searchers(static_cast<std::size_t>(std::max(1, threads)));
    std::atomic<int> done{0};
    parallelFor(static_cast<int>(facts.size()), std::max(1, threads), done, [&](int i, int worker) {
        readLine(facts[static_cast<std::size_t>(i)], pool, searchers[static_cast<std::size_t>(worker)]);
    });
    return facts;
}

std::vector<NamedBoard> catalogueBoards(const CatalogueText& text) {
    std::vector<NamedBoard> boards;
    for (int t = 0; t < kTiers; ++t) {
        const std::vector<std::string>& lines = text[static_cast<std::size_t>(t)];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A line that does not parse is left out, but the names count lines rather than
            // boards, so the levels after it keep their right numbers.
            if (const auto board = puzzle::parseRecord(lines[i])) {
                boards.push_back({levelName(t, static_cast<int>(i) + 1), *board});
            }
        }
    }
    return boards;
}

std::vector<std::string> lineFaults(const std::vector<BoardLineFacts>& facts) {
    std::vector<std::string> faults;
    for (const BoardLineFacts& f : facts) {
        if (!f.fault.empty()) {
            faults.push_back(f.name + " (\"" + f.line + "\"): " + f.fault);
        }
    }
    return faults;
}

// The file may start earlier or end later than the required range. 4018 boards from 2026-01-01 end
// exactly on 2036-12-31.
std::vector<std::string> coverageFaults(const BoardFile& daily) {
    if (!daily.from) {
        return {"the daily has no first date"};
    }
    std::vector<std::string> faults;
    if (*daily.from > kDailyFirst) {
        faults.push_back("the daily starts on " + dateText(*daily.from) + ", after " + dateText(kDailyFirst));
    }
    if (daily.lines.empty()) {
        // The last date may be computed only when there are lines, as size() - 1 would wrap around
        // for an empty list.
        faults.push_back("the daily has no boards");
    } else if (const Date last = *daily.from + std::chrono::days{daily.lines.size() - 1}; last < kDailyLast) {
        faults.push_back("the daily's boards end on " + dateText(last) + ", before " + dateText(kDailyLast));
    }
    return faults;
}

std::vector<std::string> weekdayFaults(const std::vector<BoardLineFacts>& facts) {
    std::vector<std::string> faults;
    for (const BoardLineFacts& f : facts) {
        // Passes over lines without a date, which are those of the tier files, and lines whose
        // difficulty is unknown.
        if (!f.date || !f.difficulty) {
            continue;
        }
        const int band = weekdayBand(*f.date);
        if (dailyBandOf(*f.difficulty) != band) {
            faults.push_back(f.name + ", a " + weekdayName(band) + ": difficulty " + fixed(*f.difficulty, 4) + " lies outside " +
                             weekdayName(band) + "'s band (" + bandText(band) + ")");
        }
    }
    return faults;
}

std::vector<std::string> tierFaults(const std::vector<BoardLineFacts>& facts) {
    std::vector<std::string> faults;
    const BoardLineFacts* before = nullptr;
    for (const BoardLineFacts& f : facts) {
        if (f.tier < 0 || !f.difficulty) {
            continue;
        }
        const auto t = static_cast<std::size_t>(f.tier);
        if (!insideBand(f.tier, *f.difficulty)) {
            faults.push_back(f.name + ": difficulty " + fixed(*f.difficulty, 4) + " lies outside the band of " + kTierNames[t] + " (" +
                             fixed(kBandFloor[t], 1) + " to " + fixed(kBandFloor[t + 1], 1) + ")");
        }
        // Unlike orderFaults, this allows no tolerance: any fall within a tier is reported. An
        // equal difficulty passes.
        if (before && before->tier == f.tier && *f.difficulty < *before->difficulty) {
            faults.push_back(f.name + ": difficulty " + fixed(*f.difficulty, 4) + " is below that of " + before->name + " (" +
                             fixed(*before->difficulty, 4) + ")");
        }
        // Reached only by lines with a known difficulty, so before->difficulty holds a value when
        // it is read. A line without one is skipped, and the next is compared with the last graded
        // line.
        before = &f;
    }
    return faults;
}

// Puts the catalogue's boards first and the lines' boards after them in one list. An index of
// catalogue.size() or more therefore means a line, and both tests below rest on that.
std::vector<std::string> copyFaults(const std::vector<NamedBoard>& catalogue, const std::vector<BoardLineFacts>& facts,
                                    puzzle::Searcher& searcher) {
    std::vector<puzzle::Board> boards;
    std::vector<std::string> names;
    for (const NamedBoard& level : catalogue) {
        boards.push_back(level.board);
        names.push_back(level.name);
    }
    for (const BoardLineFacts& f : facts) {
        boards.push_back(f.board);
        names.push_back(f.name);
    }
    std::vector<std::string> faults;
    std::map<std::string, std::size_t> first;  // each board's first holder
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (boards[i].blocks.empty()) {
            continue;  // a line that is no playable board
        }
        const auto [it, isNew] = first.emplace(poolKey(boards[i]), i);
        // first keeps the earliest holder, so with three equal lines the second and third both
        // name the first. Two equal catalogue levels are not reported here.
        if (!isNew && i >= catalogue.size()) {
            faults.push_back(names[i] + " is the same board as " + names[it->second]);
        }
    }
    for (const NearCopy& pair : nearCopyPairs(boards, searcher)) {
        // At least one side must be a line; pairs within the catalogue belong to nearCopyFaults.
        if (pair.first >= catalogue.size() || pair.second >= catalogue.size()) {
            faults.push_back(describe(pair, names));
        }
    }
    return faults;
}

// facts must come from the same files, since coverageFaults looks at the files and the other rules
// at the facts. All rules run even when lines are faulty, and the faults of single lines come
// first in the result.
std::vector<std::string> dailyFaults(const std::vector<NamedBoard>& catalogue, const DailyFiles& files,
                                     const std::vector<BoardLineFacts>& facts) {
    puzzle::Searcher searcher;
    std::vector<std::string> faults = lineFaults(facts);
    for (auto&& more : {coverageFaults(files.daily), weekdayFaults(facts), tierFaults(facts), copyFaults(catalogue, facts, searcher)}) {
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

}  // namespace levelgen

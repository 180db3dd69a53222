// The rules the daily and more files keep. Each rule returns one line per fault; sound files have none.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "levelgen/catalogue_files.h"
#include "levelgen/daily_files.h"
#include "levelgen/pool.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace levelgen {

// The difficulty of each board of the pool, by the text of its canonical block order (board_text.h). The files
// keep no difficulty, and measuring every cluster again would take minutes; the pool's grade is the one the files
// were chosen by, and the rebuild refuses a pool whose grades are stale.
using PoolDifficulties = std::unordered_map<std::string, double>;
[[nodiscard]] PoolDifficulties poolDifficulties(const std::vector<PoolEntry>& pool);

// What the check knows of one board line.
struct BoardLineFacts {
    std::string name;          // "daily 2026-01-05", "more medium 12"
    std::optional<Date> date;  // the daily's date of the line
    int tier = -1;             // a more file's tier; -1 in the daily
    std::string line;
    std::string fault;  // why the line is no playable board with its optimal moves from the pool; empty when it is one
    puzzle::Board board;
    int storedMoves = -1;
    int moves = -1;                    // optimal moves, by the solver
    std::optional<double> difficulty;  // the pool's
};

// The facts of every board line, the daily's first, then more0 .. more4, on `threads` threads. A sound line is a
// code as boardLine writes it, of a 6x6 board as the level editor makes it whose start block cannot drive straight
// out, with its optimal moves (kDailyMinMoves or more), and a board of the pool.
[[nodiscard]] std::vector<BoardLineFacts> boardLineFacts(const DailyFiles& files, const PoolDifficulties& pool, int threads);

// A catalogue level by name ("easy 12").
struct NamedBoard {
    std::string name;
    puzzle::Board board;
};
// The catalogue's levels; a record that is no JSON object is left out (the catalogue check refuses it).
[[nodiscard]] std::vector<NamedBoard> catalogueBoards(const CatalogueText& text);

// Every line's fault.
[[nodiscard]] std::vector<std::string> lineFaults(const std::vector<BoardLineFacts>& facts);

// The daily covers kDailyFirst .. kDailyLast: it starts no later, and has a line for every date to the last.
[[nodiscard]] std::vector<std::string> coverageFaults(const BoardFile& daily);

// Each date's board lies in its weekday's band (daily_calendar.h).
[[nodiscard]] std::vector<std::string> weekdayFaults(const std::vector<BoardLineFacts>& facts);

// Each more board lies strictly inside its tier's band (tiers.h), its difficulty never falling along its file.
[[nodiscard]] std::vector<std::string> tierFaults(const std::vector<BoardLineFacts>& facts);

// No board twice, none of the catalogue, and no near-copies (near_copies.h) between any two boards of the files or
// between one of them and a catalogue level.
[[nodiscard]] std::vector<std::string> copyFaults(const std::vector<NamedBoard>& catalogue, const std::vector<BoardLineFacts>& facts,
                                                  puzzle::Searcher& searcher);

// Every rule above.
[[nodiscard]] std::vector<std::string> dailyFaults(const std::vector<NamedBoard>& catalogue, const DailyFiles& files,
                                                   const std::vector<BoardLineFacts>& facts);

}  // namespace levelgen

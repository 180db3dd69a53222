// Level records as the game reads them: bounded before parsing, checked once, with notes on what is odd.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/board.h"

namespace puzzle {

// The largest record the game plays: sides of 1..kMaxSide cells, at most kMaxBlocks blocks, block positions,
// block sizes and the exit within kMinCoordinate..kMaxCoordinate, and lines of at most kMaxRecordBytes whose JSON
// arrays and objects nest at most kMaxRecordNesting deep (a record nests 3 deep; copying one recurses once per level).
inline constexpr int kMaxBlocks = kMaxSide * kMaxSide / 2;
inline constexpr int kMinCoordinate = -kMaxSide;
inline constexpr int kMaxCoordinate = 2 * kMaxSide;
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;
inline constexpr int kMaxRecordNesting = 32;

// What reading a record found. A refused record is not played (the game shows an empty board); a record without a
// start block (its first block, 2 x 1) could never be won and is refused too. An accepted one is played as it
// stands, odd as it may be (overlapping blocks, blocks outside the board, sizes that are none of the four shapes),
// and each oddity has a note.
struct RecordReading {
    nlohmann::json record = nlohmann::json::object();  // the record object; empty when refused
    Board board;                                       // its board by the reading rules (parseRecord)
    std::string refusal;                               // why it is refused; empty when accepted
    std::vector<std::string> notes;                    // one line per oddity of an accepted record

    bool accepted() const { return refusal.empty(); }
};

// Reads one catalogue line: longer than kMaxRecordBytes, not JSON, nested deeper than kMaxRecordNesting or not an
// object is refused before the bounds are checked (checkRecord).
[[nodiscard]] RecordReading readRecord(std::string_view line);
// Checks a parsed record against the bounds above and for a start block, and notes its oddities.
[[nodiscard]] RecordReading checkRecord(const nlohmann::json& record);

}  // namespace puzzle

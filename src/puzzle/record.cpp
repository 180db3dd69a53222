// Reading and checking level records.
#include "puzzle/record.h"

#include <algorithm>
#include <cmath>

#include "puzzle/record_numbers.h"

namespace puzzle {
namespace {
using nlohmann::json;

// A size that fails here is only noted, whereas checkBoard refuses it.
bool shapeKnown(const Block& b) {
    return (b.w == 2 && b.h == 1) || (b.w == 1 && b.h == 2) || (b.w == 3 && b.h == 1) || (b.w == 1 && b.h == 3);
}

// Returns the first key out of range, or an empty string. An absent key reads as 0, which is
// within the range.
std::string coordinatesProblem(const json& object, const std::string& what, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // Read as a float: the exit is read that way, and a value beyond the int range must not pass as 0.
        const float v = readFloat(object, key);
        if (!(v >= kMinCoordinate && v <= kMaxCoordinate))
            return what + " \"" + key + "\" is " + std::to_string(v) + ", outside " + std::to_string(kMinCoordinate) + ".." +
                   std::to_string(kMaxCoordinate);
    }
    return {};
}

// Works on the raw JSON, before boardOf, because a number beyond the int range reads as 0 there
// and could no longer be told from a real 0.
std::string boundsProblem(const json& record) {
    const int w = readInt(record, "w"), h = readInt(record, "h");
    // The float readings catch what truncation hides: a width of 20.5 reads as the int 20 but is
    // still above kMaxSide.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || readFloat(record, "w") > kMaxSide || readFloat(record, "h") > kMaxSide)
        return "board size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1.." + std::to_string(kMaxSide);
    const auto blocks = record.find("b");
    if (blocks != record.end() && blocks->is_array()) {
        // kMaxBlocks is 20 * 20 / 2 = 200, as many two-cell blocks as fill the largest board.
        if (blocks->size() > size_t(kMaxBlocks)) return std::to_string(blocks->size()) + " blocks, more than " + std::to_string(kMaxBlocks);
        for (size_t i = 0; i < blocks->size(); ++i)
            if (auto p = coordinatesProblem((*blocks)[i], "block " + std::to_string(i), {"x", "y", "w", "h"}); !p.empty()) return p;
    }
    if (const auto exit = record.find("e"); exit != record.end())
        if (auto p = coordinatesProblem(*exit, "exit", {"x", "y"}); !p.empty()) return p;
    return {};
}

// Needs a board that passed boundsProblem: the sides then give a table of 1 to 400 cells, and the
// bounded coordinates keep the loops short.
void noteOddities(RecordReading& r) {
    const Board& b = r.board;
    std::vector<int> owner(static_cast<size_t>(b.w * b.h), -1);
    for (size_t i = 0; i < b.blocks.size(); ++i) {
        const Block& k = b.blocks[i];
        const std::string name = "block " + std::to_string(i);
        if (!shapeKnown(k))
            r.notes.push_back(name + " is " + std::to_string(k.w) + " x " + std::to_string(k.h) + ", played as a 2 x 1 block");
        bool outside = false;
        // A zero or negative size counts as one cell here, so such a block is still tested for
        // overlap and for lying outside.
        for (int y = k.y; y < k.y + std::max(k.h, 1); ++y)
            for (int x = k.x; x < k.x + std::max(k.w, 1); ++x) {
                // Outside cells are skipped before the index is formed, since they have no entry
                // in owner.
                if (x < 0 || y < 0 || x >= b.w || y >= b.h) {
                    outside = true;
                    continue;
                }
                int& o = owner[static_cast<size_t>(y * b.w + x)];
                if (o >= 0 && o != int(i))
                    r.notes.push_back(name + " overlaps block " + std::to_string(o) + " at (" + std::to_string(x) + ", " +
                                      std::to_string(y) + ")");
                // The later block takes the cell over, so a third block on it is noted as
                // overlapping the second. Each shared cell gets its own note.
                o = int(i);
            }
        // One note per block, however many of its cells lie outside.
        if (outside) r.notes.push_back(name + " reaches outside the " + std::to_string(b.w) + " x " + std::to_string(b.h) + " board");
    }
}

// Why the record has no start block to win with: the start block is the first block, and it is 2 x 1.
std::string startBlockProblem(const Board& board) {
    // Must come first, as front() needs a block to return.
    if (board.blocks.empty()) return "the record has no start block: it has no blocks";
    const Block& first = board.blocks.front();
    if (first.w == 2 && first.h == 1) return {};
    return "the record has no start block: its first block is " + std::to_string(first.w) + " x " + std::to_string(first.h) + ", not 2 x 1";
}

// Parses text (discarded when it is not JSON), setting levels to how deep its arrays and objects nest.
json parseCountingLevels(std::string_view text, int& levels) {
    const json::parser_callback_t measure = [&levels](int depth, json::parse_event_t event, json&) {
        // The depth passed for a start event counts the enclosing levels, so the outermost object
        // has depth 0 and counts as 1. A record's object, "b" array and block give 0, 1, 2 and so
        // 3 levels.
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) levels = std::max(levels, depth + 1);
        // Returning true keeps the value in the parsed document.
        return true;
    };
    return json::parse(text.begin(), text.end(), measure, false);
}
}  // namespace

// The record and board are filled in only after each test has passed, so a refused reading keeps
// its empty record and default board.
RecordReading checkRecord(const json& record) {
    RecordReading r;
    if (!record.is_object()) {
        r.refusal = "the record is not a JSON object";
        return r;
    }
    r.refusal = boundsProblem(record);
    if (!r.accepted()) return r;
    const Board board = boardOf(record);
    r.refusal = startBlockProblem(board);
    if (!r.accepted()) return r;
    r.record = record;
    r.board = board;
    noteOddities(r);
    return r;
}

RecordReading readRecord(std::string_view line) {
    RecordReading r;
    if (line.size() > kMaxRecordBytes) {
        r.refusal = "the record is " + std::to_string(line.size()) + " bytes long, more than " + std::to_string(kMaxRecordBytes);
        return r;
    }
    int levels = 0;
    const json doc = parseCountingLevels(line, levels);
    // Tested before the nesting, so malformed text is reported as such however deep it goes.
    // checkRecord copies the document, which recurses per level, so it is reached only within the
    // nesting limit.
    if (doc.is_discarded())
        r.refusal = "the record is not valid JSON";
    else if (levels > kMaxRecordNesting)
        r.refusal = "the record nests " + std::to_string(levels) + " levels deep, more than " + std::to_string(kMaxRecordNesting);
    else
        return checkRecord(doc);
    return r;
}

}  // namespace puzzle

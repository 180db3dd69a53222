// The kept board of a level: its text form, its check against the level record, and its preference entry.
#include "core/ResumeStore.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Log.h"

namespace resume {
namespace {
using nlohmann::json;

// Stores a board as JSON text and gives it back only after two checks: parse tests the form and
// ranges of the text, then misfit tests the result against the level record. load runs them in
// that order and erases an entry that fails either, so its caller gets a fitting board or nothing.
// Blocks are matched to the record by position throughout, which is why removed ones keep their
// place in the list.
constexpr int kMostMoves = 1000000;  // a count beyond this is no play, but a damaged entry

bool isInt(const json& v) { return v.is_number_integer(); }

bool intsOfLength(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    // Compared as long long before parse narrows the values with get<int>: 5000000000 is refused
    // here instead of being cut to some other number.
    for (const auto& e : v)
        if (!isInt(e) || e.get<long long>() < -kMostMoves || e.get<long long>() > kMostMoves) return false;
    return true;
}

// The record's board with the blocks at the given cells, those a hint took left out.
puzzle::Board boardAt(const puzzle::Board& record, const std::vector<BlockCell>& cells) {
    puzzle::Board b = record;
    b.blocks.clear();
    // Cells and record blocks share an index, so their counts must already be equal. The new
    // board's own indices close up: with block 1 removed, record block 2 becomes its block 1.
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].removed) b.blocks.push_back({cells[i].x, cells[i].y, record.blocks[i].w, record.blocks[i].h});
    return b;
}

bool inLane(const puzzle::Block& block, int x, int y) { return block.horizontal() ? y == block.y : x == block.x; }

// The lane test needs the record's index and original row or column, so it runs before boardAt
// drops removed blocks; checkBoard sees only the resulting board and could not tell that a block
// had changed lanes.
std::string boardMisfit(const std::vector<BlockCell>& cells, const puzzle::Board& record) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].removed && !inLane(record.blocks[i], cells[i].x, cells[i].y))
            return "block " + std::to_string(i) + " has left its lane";
    return puzzle::checkBoard(boardAt(record, cells));
}
}  // namespace

std::string key(int d, int l) { return "resume_" + std::to_string(d) + "_" + std::to_string(l); }

std::string write(const Stored& board) {
    json blocks = json::array(), undo = json::array();
    // A removed block is written as null, not left out, so that the blocks after it keep their
    // record index when read back.
    for (const BlockCell& c : board.cells) blocks.push_back(c.removed ? json() : json::array({c.x, c.y}));
    for (const BlockStep& s : board.history) undo.push_back(json::array({s.block, s.fromX, s.fromY, s.toX, s.toY}));
    return json{{"moves", board.moves}, {"blocks", blocks}, {"undo", undo}}.dump();
}

std::optional<Stored> parse(const std::string& text) {
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // object and is refused by the next test.
    const json v = json::parse(text, nullptr, false);
    if (!v.is_object() || !v.contains("moves") || !v.contains("blocks") || !v.contains("undo")) return std::nullopt;
    if (!isInt(v["moves"]) || !v["blocks"].is_array() || !v["undo"].is_array()) return std::nullopt;
    Stored s;
    const long long moves = v["moves"].get<long long>();
    if (moves < 0 || moves > kMostMoves) return std::nullopt;
    s.moves = int(moves);
    for (const auto& b : v["blocks"]) {
        if (b.is_null()) {
            s.cells.push_back({0, 0, true});
            continue;
        }
        if (!intsOfLength(b, 2)) return std::nullopt;
        s.cells.push_back({b[0].get<int>(), b[1].get<int>(), false});
    }
    for (const auto& u : v["undo"]) {
        if (!intsOfLength(u, 5)) return std::nullopt;
        s.history.push_back({u[0].get<int>(), u[1].get<int>(), u[2].get<int>(), u[3].get<int>(), u[4].get<int>()});
    }
    return s;
}

std::string misfit(const Stored& board, const puzzle::Board& record) {
    if (const std::string why = puzzle::checkBoard(record); !why.empty()) return "its level record is refused (" + why + ")";
    // Comes before anything that indexes the record by cell position, as boardMisfit and boardAt
    // do.
    if (board.cells.size() != record.blocks.size()) return "it holds another number of blocks than the record";
    if (board.cells.empty() || board.cells[0].removed) return "it has no start block";
    if (board.history.size() > size_t(board.moves)) return "its history is longer than its move count";
    if (const std::string why = boardMisfit(board.cells, record); !why.empty()) return why;
    // Every move of the history, taken back from the last, must lead to a board that fits too.
    std::vector<BlockCell> cells = board.cells;
    // Rewinds a copy, newest step first. A block at (3,2) whose last step is (1,2) to (3,2) goes
    // back to (1,2), and its previous step must end exactly there.
    for (auto s = board.history.rbegin(); s != board.history.rend(); ++s) {
        // The index comes from the text and may be negative or too large, so it is tested before
        // the reference is taken. A removed block has no cell to rewind, so no step may name it.
        if (s->block < 0 || size_t(s->block) >= cells.size() || cells[s->block].removed)
            return "its history moves a block it does not hold";
        BlockCell& c = cells[s->block];
        // A step that ends where it began is refused too, as it moves nothing.
        if (c.x != s->toX || c.y != s->toY || (s->fromX == s->toX && s->fromY == s->toY)) return "its history does not lead to its board";
        c.x = s->fromX;
        c.y = s->fromY;
        if (const std::string why = boardMisfit(cells, record); !why.empty()) return "its history passes a board that does not fit: " + why;
    }
    return "";
}

void save(int d, int l, const Stored& board) { engine::PrefStore::instance().writeString(key(d, l), write(board)); }

void clear(int d, int l) { engine::PrefStore::instance().erase(key(d, l)); }

std::optional<Stored> load(int d, int l, const puzzle::Board& record) {
    auto& prefs = engine::PrefStore::instance();
    const std::string k = key(d, l);
    if (!prefs.contains(k)) return std::nullopt;
    const std::optional<Stored> s = parse(prefs.readString(k, ""));
    // misfit runs only on a parsed board, and a failed parse gives a reason of its own, so an
    // empty reason means that s holds a board.
    const std::string why = s ? misfit(*s, record) : "it is not a kept board";
    if (why.empty()) return s;
    engine::log::warn("resume: the kept board \"" + k + "\" is dropped: " + why);
    prefs.erase(k);
    return std::nullopt;
}

}  // namespace resume

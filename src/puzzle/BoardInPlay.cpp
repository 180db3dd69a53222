// The board in play: holding, releasing, undo and removal of blocks, the derived grid, and the kept text.
#include "puzzle/BoardInPlay.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace puzzle {
namespace {
using nlohmann::json;

// Keeps a level in play as one anchor cell per record block and derives the occupancy grid from
// those cells on demand. A move is a hold followed by a release, which checks the target against
// the range found at the hold and adds a step that undo can pop. Code that alters the cells or the
// held block must call changed(), or grid() goes on returning old occupancy. Kept text is parsed
// and checked in full before it replaces any state, and start must come first because the check
// needs the record.
constexpr long long kMostMoves = 1000000;  // a kept count beyond this is no play, but a damaged entry

// A kept board before it is checked against the record.
struct Kept {
    int moves = 0;
    std::vector<BlockCell> cells;
    std::vector<BlockStep> history;
};

bool intsOfLength(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    return std::all_of(v.begin(), v.end(), [](const json& e) {
        return e.is_number_integer() && e.get<long long>() >= -kMostMoves && e.get<long long>() <= kMostMoves;
    });
}

std::optional<Kept> parseKept(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    const json v = json::parse(text, nullptr, false);
    if (!v.is_object() || !v.contains("moves") || !v.contains("blocks") || !v.contains("undo")) return std::nullopt;
    if (!v["moves"].is_number_integer() || !v["blocks"].is_array() || !v["undo"].is_array()) return std::nullopt;
    const long long moves = v["moves"].get<long long>();
    if (moves < 0 || moves > kMostMoves) return std::nullopt;
    Kept k;
    k.moves = int(moves);
    for (const auto& b : v["blocks"]) {
        if (b.is_null()) {
            // A removed block still takes an entry, because positions in cells must match the
            // record indexes that the history uses.
            k.cells.push_back({0, 0, true});
            continue;
        }
        if (!intsOfLength(b, 2)) return std::nullopt;
        k.cells.push_back({b[0].get<int>(), b[1].get<int>(), false});
    }
    for (const auto& u : v["undo"]) {
        if (!intsOfLength(u, 5)) return std::nullopt;
        k.history.push_back({u[0].get<int>(), u[1].get<int>(), u[2].get<int>(), u[3].get<int>(), u[4].get<int>()});
    }
    return k;
}

// The record's board with the blocks at the given cells, those a hint took left out.
Board boardAt(const Board& record, const std::vector<BlockCell>& cells) {
    Board b = record;
    b.blocks.clear();
    // Removed blocks are skipped, so indexes in the result no longer match the record; it serves
    // only for checkBoard.
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].removed) b.blocks.push_back({cells[i].x, cells[i].y, record.blocks[i].w, record.blocks[i].h});
    return b;
}

bool inLane(const Block& block, int x, int y) { return block.horizontal() ? y == block.y : x == block.x; }

std::string boardMisfit(const std::vector<BlockCell>& cells, const Board& record) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].removed && !inLane(record.blocks[i], cells[i].x, cells[i].y))
            return "block " + std::to_string(i) + " has left its lane";
    return checkBoard(boardAt(record, cells));
}

std::string misfit(const Kept& kept, const Board& record) {
    if (const std::string why = checkBoard(record); !why.empty()) return "its level record is refused (" + why + ")";
    // The counts must agree before boardMisfit runs, since it looks up record.blocks with indexes
    // of cells.
    if (kept.cells.size() != record.blocks.size()) return "it holds another number of blocks than the record";
    if (kept.cells.empty() || kept.cells[0].removed) return "it has no start block";
    // The history may be shorter than the count, as a hint clears it: five moves, a hint and two
    // moves give 7 and 2. A longer one would let undo take the count below zero.
    if (kept.history.size() > size_t(kept.moves)) return "its history is longer than its move count";
    if (std::string why = boardMisfit(kept.cells, record); !why.empty()) return why;
    // Every move of the history, taken back from the last, must lead to a board that fits too.
    std::vector<BlockCell> cells = kept.cells;
    for (auto s = kept.history.rbegin(); s != kept.history.rend(); ++s) {
        if (s->block < 0 || size_t(s->block) >= cells.size() || cells[size_t(s->block)].removed)
            return "its history moves a block it does not hold";
        BlockCell& c = cells[size_t(s->block)];
        // The block must stand where the step ended: after a last step from (0,1) to (3,1) it has
        // to be at (3,1), and is then put back at (0,1) for the step before. A step that goes
        // nowhere is refused, as release records none.
        if (c.x != s->toX || c.y != s->toY || (s->fromX == s->toX && s->fromY == s->toY)) return "its history does not lead to its board";
        c.x = s->fromX;
        c.y = s->fromY;
        if (const std::string why = boardMisfit(cells, record); !why.empty()) return "its history passes a board that does not fit: " + why;
    }
    return "";
}
}  // namespace

int blockType(const Block& b, std::size_t index) {
    if (b.w == 2 && b.h == 1) return index == 0 ? 1 : 2;
    if (b.w == 1 && b.h == 2) return 3;
    if (b.w == 3 && b.h == 1) return 4;
    if (b.w == 1 && b.h == 3) return 5;
    return 2;
}

bool BoardInPlay::start(const Board& record, int par, float exitX, float exitY) {
    record_ = record;
    types_.clear();
    cells_.clear();
    for (size_t i = 0; i < record.blocks.size(); ++i) {
        types_.push_back(blockType(record.blocks[i], i));
        cells_.push_back({record.blocks[i].x, record.blocks[i].y, false});
    }
    history_.clear();
    exitX_ = exitX;
    exitY_ = exitY;
    par_ = par;
    moves_ = 0;
    held_ = -1;
    won_ = false;
    changed();
    // The temporary grid only tests the sizes; grid_ itself is rebuilt at the next grid() call.
    // The new board is in place even when this returns false.
    return Grid().reset(record.w, record.h);
}

int BoardInPlay::typeOf(int block) const { return block >= 0 && block < blockCount() ? types_[size_t(block)] : 0; }

const Grid& BoardInPlay::grid() const {
    if (!gridStale_) return grid_;
    grid_.reset(record_.w, record_.h);
    for (int i = 0; i < blockCount(); ++i)
        if (onBoard(i) && i != held_) grid_.setBlock(types_[size_t(i)], cells_[size_t(i)].x, cells_[size_t(i)].y, 1);
    gridStale_ = false;
    return grid_;
}

std::optional<SlideRange> BoardInPlay::hold(int block) {
    if (!onBoard(block) || won_ || held_ != -1) return std::nullopt;
    held_ = block;
    // Must come before the grid() calls below, so that the rebuilt grid leaves out the held block
    // and its own cells do not obstruct it.
    changed();
    const BlockCell& c = cells_[size_t(block)];
    const int type = types_[size_t(block)];
    heldRange_ = {grid().left(type, c.x, c.y), grid().right(type, c.x, c.y)};
    return heldRange_;
}

Release BoardInPlay::release(int block, int x, int y) {
    if (block != held_ || block < 0) return Release::Refused;
    // The hold ends before the target is checked, so a refused release also lets go, with the
    // block's cell unchanged and a new hold needed to try again.
    held_ = -1;
    changed();
    BlockCell& c = cells_[size_t(block)];
    if (x == c.x && y == c.y) return Release::Stayed;
    Grid::Axis axis;
    if (!Grid::axisOf(types_[size_t(block)], axis)) return Release::Refused;
    const bool inLane = axis.horizontal ? y == c.y : x == c.x;
    const int pos = axis.horizontal ? x : y;
    const int low = std::min(heldRange_.low, heldRange_.high), high = std::max(heldRange_.low, heldRange_.high);
    if (!inLane || pos < low || pos > high) return Release::Refused;
    history_.push_back({block, c.x, c.y, x, y});
    ++moves_;
    c.x = x;
    c.y = y;
    // The start block is two cells wide and wins when its right end touches the exit column: with
    // exitX 6 its anchor must be at 4. The comparison is exact, so an exit at 5.5 matches no whole
    // column.
    won_ = types_[size_t(block)] == 1 && exitX_ - 2 == float(x) && exitY_ == float(y);
    return won_ ? Release::Won : Release::Moved;
}

std::optional<BlockStep> BoardInPlay::undo() {
    if (history_.empty() || held_ != -1 || won_) return std::nullopt;
    const BlockStep step = history_.back();
    history_.pop_back();
    --moves_;
    // Marking the block as not removed is correct, because remove clears the history and no
    // remaining step can name a removed block.
    cells_[size_t(step.block)] = {step.fromX, step.fromY, false};
    changed();
    return step;
}

int BoardInPlay::hintBlock() const {
    for (int i = 0; i < blockCount(); ++i)
        if (onBoard(i) && types_[size_t(i)] != 1) return i;
    return -1;
}

bool BoardInPlay::remove(int block) {
    if (!onBoard(block) || types_[size_t(block)] == 1 || block == held_) return false;
    cells_[size_t(block)] = {0, 0, true};
    // An older step could name this block, and undoing it would put the block back. The move count
    // is left as it is.
    history_.clear();
    changed();
    return true;
}

std::string BoardInPlay::saved() const {
    json blocks = json::array(), undo = json::array();
    for (const BlockCell& c : cells_) blocks.push_back(c.removed ? json() : json::array({c.x, c.y}));
    for (const BlockStep& s : history_) undo.push_back(json::array({s.block, s.fromX, s.fromY, s.toX, s.toY}));
    return json{{"moves", moves_}, {"blocks", blocks}, {"undo", undo}}.dump();
}

std::string BoardInPlay::resume(const std::string& text) {
    const std::optional<Kept> kept = parseKept(text);
    if (!kept) return "it is not a kept board";
    if (std::string why = misfit(*kept, record_); !why.empty()) return why;
    cells_ = kept->cells;
    history_ = kept->history;
    moves_ = kept->moves;
    held_ = -1;
    won_ = false;
    changed();
    return "";
}

int starsForMoves(int moves, int par) {
    if (par <= 0 || moves < 1) return 0;
    // With par 10 the margin is max(2, 13 / 4) = 3, so 13 moves earn two stars and 14 earn one;
    // with par 4 the minimum margin of 2 applies, up to 6 moves.
    if (moves <= par) return 3;
    if (moves <= par + std::max(2, (par + 3) / 4)) return 2;
    return 1;
}

}  // namespace puzzle

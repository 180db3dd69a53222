// Level record parsing and writing, board checks and the canonical block order.
#include "puzzle/board.h"

#include "puzzle/record.h"
#include "puzzle/record_numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <tuple>

namespace puzzle {
namespace {

using nlohmann::json;

// Only these four exact pairs pass, so a zero, negative or square size is refused, and
// horizontal() gives the true sliding axis of every block that passes.
bool allowedShape(const Block& b) {
    return (b.w == 2 && b.h == 1) || (b.w == 1 && b.h == 2) || (b.w == 3 && b.h == 1) || (b.w == 1 && b.h == 3);
}

}  // namespace

std::optional<Board> parseRecord(std::string_view line) {
    // The length is tested before parsing, so an over-long line costs no parse.
    if (line.size() > kMaxRecordBytes) {
        return std::nullopt;
    }
    // The final false turns parse exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const json doc = json::parse(line.begin(), line.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    return boardOf(doc);
}

// Nothing is rejected here. Without a "b" array the board has no blocks, and without "e" the exit
// stays at (0, 0).
Board boardOf(const json& doc) {
    Board board;
    board.w = readInt(doc, "w");
    board.h = readInt(doc, "h");
    if (const auto it = doc.find("b"); it != doc.end() && it->is_array()) {
        for (const json& jb : *it) {
            // An element that is no object still adds a block, all zeros, so block indexes keep
            // matching the positions in "b".
            board.blocks.push_back(Block{readInt(jb, "x"), readInt(jb, "y"), readInt(jb, "w"), readInt(jb, "h")});
        }
    }
    if (const auto it = doc.find("e"); it != doc.end()) {
        board.exitX = readInt(*it, "x");
        board.exitY = readInt(*it, "y");
    }
    return board;
}

std::optional<int> parseStoredMoves(std::string_view line) {
    const json doc = json::parse(line.begin(), line.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    const auto s = doc.find("s");
    if (s == doc.end() || !s->is_object()) {
        return std::nullopt;
    }
    const auto m = s->find("moves");
    // Stricter than readInt: a string such as "12" or a float such as 12.0 gives nullopt, not a
    // number.
    if (m == s->end() || !m->is_number_integer()) {
        return std::nullopt;
    }
    return static_cast<int>(m->get<long long>());
}

std::string writeRecord(const Board& board, std::optional<int> moves) {
    using ojson = nlohmann::ordered_json;
    // An ordered_json object keeps its keys in insertion order, so the order of the assignments
    // below is the order of the written text.
    ojson blocks = ojson::array();
    for (const Block& b : board.blocks) {
        ojson jb = ojson::object();
        jb["x"] = b.x;
        jb["y"] = b.y;
        jb["w"] = b.w;
        jb["h"] = b.h;
        blocks.push_back(std::move(jb));
    }
    ojson rec = ojson::object();
    rec["b"] = std::move(blocks);
    ojson exit = ojson::object();
    exit["x"] = board.exitX;
    exit["y"] = board.exitY;
    rec["e"] = std::move(exit);
    rec["w"] = board.w;
    rec["h"] = board.h;
    if (moves) {
        ojson s = ojson::object();
        s["moves"] = *moves;
        rec["s"] = std::move(s);
    }
    return rec.dump();
}

// The checks build on each other: the size bounds the owner table, and the bounds of a block come
// before its cells index that table. The first failure is returned.
std::string checkBoard(const Board& board) {
    if (board.w < 1 || board.h < 1 || board.w > kMaxSide || board.h > kMaxSide) {
        return "board size " + std::to_string(board.w) + "x" + std::to_string(board.h) + " outside 1.." + std::to_string(kMaxSide);
    }
    if (board.blocks.empty()) {
        return "no blocks";
    }
    const Block& start = board.blocks.front();
    if (start.w != 2 || start.h != 1) {
        return "the first block is not a 2x1 start block";
    }
    std::vector<int> owner(static_cast<std::size_t>(board.w * board.h), -1);
    for (std::size_t i = 0; i < board.blocks.size(); ++i) {
        const Block& b = board.blocks[i];
        const std::string name = "block " + std::to_string(i);
        if (!allowedShape(b)) {
            return name + " has size " + std::to_string(b.w) + "x" + std::to_string(b.h);
        }
        if (b.x < 0 || b.y < 0 || b.x + b.w > board.w || b.y + b.h > board.h) {
            return name + " lies outside the board";
        }
        for (int y = b.y; y < b.y + b.h; ++y) {
            for (int x = b.x; x < b.x + b.w; ++x) {
                // Cells are numbered row by row: on a board 6 wide, cell (2, 1) is entry 1 * 6 + 2
                // = 8. An entry of -1 is free, else it holds the index of the covering block.
                int& o = owner[static_cast<std::size_t>(y * board.w + x)];
                if (o >= 0) {
                    return name + " overlaps block " + std::to_string(o);
                }
                o = static_cast<int>(i);
            }
        }
    }
    if (board.exitY != start.y) {
        return "exit row " + std::to_string(board.exitY) + " is not the start block's row " + std::to_string(start.y);
    }
    // This range keeps the goal column exitX - 2 within 0..w-2, where a 2-wide block fits. With w
    // = 6 and exitX = 6 the goal is 4, covering columns 4 and 5.
    if (board.exitX < 2 || board.exitX > board.w) {
        return "exit column " + std::to_string(board.exitX) + " outside 2..w";
    }
    return {};
}

std::string checkEditorRecord(const Board& board) {
    std::string err = checkBoard(board);
    if (err.empty() && board.exitX != board.w) {
        err = "exit column " + std::to_string(board.exitX) + " is not the board width " + std::to_string(board.w);
    }
    return err;
}

bool startHasClearPath(const Board& board) {
    const Block& s = board.blocks.front();
    const int goal = board.exitX - 2;
    const int lo = std::min(s.x, goal);
    const int hi = std::max(s.x, goal) + 1;  // cells lo .. hi of the row are swept
    // Starts at 1 because the start block lies in its own swept cells.
    for (std::size_t i = 1; i < board.blocks.size(); ++i) {
        const Block& b = board.blocks[i];
        // Overlap of the block's rows with row s.y and of its columns with lo..hi. With the start
        // at x = 0 and exitX = 6 the sweep is columns 0..5, so a vertical block at x = 3 covering
        // that row blocks it.
        if (b.y <= s.y && s.y < b.y + b.h && b.x <= hi && lo < b.x + b.w) {
            return false;
        }
    }
    return true;
}

Board canonical(const Board& board) {
    Board out = board;
    // The guard also keeps begin() + 1 from stepping past the end of an empty list.
    if (out.blocks.size() > 1) {
        std::stable_sort(out.blocks.begin() + 1, out.blocks.end(), [](const Block& a, const Block& b) {
            // The axis is negated because false sorts before true, which puts horizontal blocks
            // first.
            return std::make_tuple(!a.horizontal(), a.lane(), a.pos()) < std::make_tuple(!b.horizontal(), b.lane(), b.pos());
        });
    }
    return out;
}

}  // namespace puzzle

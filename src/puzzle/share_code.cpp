// Board codes: the board as mixed-radix digits, the digits as one number in base 31, and the check character.
#include "puzzle/share_code.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace puzzle {
namespace {

constexpr std::uint32_t kBase = 31;  // kCodeAlphabet's size, a prime: the check catches every single typing slip

// The board kinds of the first digit: 6 x 6 with the exit on the right edge (every catalogue level), any other
// board, and two values kept for codes of later versions.
enum Kind : std::uint32_t { kSixBySix = 0, kAnySize = 1, kKinds = 4 };
constexpr int kSideRadix = 32;  // sides are written as 1..32, so a code of a board too large reads as such

// A non-negative whole number of any size, little-endian in 32-bit limbs.
class BigNumber {
public:
    void mulAdd(std::uint32_t factor, std::uint32_t add) {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = std::uint32_t(carry);
            carry >>= 32;
        }
        if (carry) limbs_.push_back(std::uint32_t(carry));
    }
    // Divides by divisor in place; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
            rest = (rest << 32) | *it;
            *it = std::uint32_t(rest / divisor);
            rest %= divisor;
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
        return std::uint32_t(rest);
    }
    [[nodiscard]] bool zero() const { return limbs_.empty(); }

private:
    std::vector<std::uint32_t> limbs_;
};

// The shapes a cell may start, in digit order after 0 (empty).
constexpr std::array<Block, 4> kShapes{{{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}}};

// Which cells are covered, as the cells are read.
class Cover {
public:
    Cover(int w, int h) : w_(w), h_(h), covered_(std::size_t(w * h), false) {}
    [[nodiscard]] bool free(int x, int y) const { return x < w_ && y < h_ && !covered_[std::size_t(y * w_ + x)]; }
    [[nodiscard]] bool fits(const Block& b) const {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                if (!free(x, y)) return false;
        return true;
    }
    void place(const Block& b) {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) covered_[std::size_t(y * w_ + x)] = true;
    }
    // The blocks that may start at a free cell, in digit order (1, 2, ...).
    [[nodiscard]] std::vector<Block> startingAt(int x, int y) const {
        std::vector<Block> out;
        for (Block shape : kShapes) {
            shape.x = x;
            shape.y = y;
            if (fits(shape)) out.push_back(shape);
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<bool> covered_;
};

// One digit and the number of values it could have taken.
struct Digit {
    std::uint32_t value, radix;
};

// Visits every cell left free after the start block, in reading order, with the blocks that may start there.
// choose(x, y, options) answers the digit (0: empty, i: options[i - 1]) and the visit places that block.
template <typename Choose>
void readCells(int w, int h, Cover& cover, Choose choose) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!cover.free(x, y)) continue;
            const std::vector<Block> options = cover.startingAt(x, y);
            const std::uint32_t digit = choose(x, y, options);
            if (digit > 0) cover.place(options[digit - 1]);
        }
}

std::vector<Digit> digitsOf(const Board& b) {
    std::vector<Digit> digits;
    const Block& start = b.blocks[0];
    const bool six = b.w == 6 && b.h == 6 && b.exitX == 6;
    digits.push_back({six ? kSixBySix : kAnySize, kKinds});
    if (!six) {
        digits.push_back({std::uint32_t(b.w - 1), kSideRadix});
        digits.push_back({std::uint32_t(b.h - 1), kSideRadix});
        digits.push_back({std::uint32_t(b.exitX - 2), std::uint32_t(b.w - 1)});
    }
    digits.push_back({std::uint32_t(start.x), std::uint32_t(b.w - 1)});
    digits.push_back({std::uint32_t(start.y), std::uint32_t(b.h)});
    Cover cover(b.w, b.h);
    cover.place(start);
    std::vector<Block> others(b.blocks.begin() + 1, b.blocks.end());
    readCells(b.w, b.h, cover, [&](int x, int y, const std::vector<Block>& options) {
        const auto here = std::find_if(others.begin(), others.end(), [&](const Block& o) { return o.x == x && o.y == y; });
        std::uint32_t digit = 0;
        if (here != others.end()) digit = std::uint32_t(std::find(options.begin(), options.end(), *here) - options.begin()) + 1;
        digits.push_back({digit, std::uint32_t(options.size()) + 1});
        return digit;
    });
    return digits;
}

char checkCharacter(std::string_view digits) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += std::uint32_t(kCodeAlphabet.find(digits[i])) * std::uint32_t(i % (kBase - 1) + 1);
    return kCodeAlphabet[sum % kBase];
}

// The characters of a typed code in upper case, spaces and dashes dropped; a refusal when any other is no code
// character.
std::string normalized(std::string_view text, std::string& refusal) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (kCodeAlphabet.find(upper) == std::string_view::npos) {
            const bool printable = std::isprint(static_cast<unsigned char>(c)) != 0;
            refusal = (printable ? "\"" + std::string(1, c) + "\"" : std::string("a control character")) +
                      " is not in codes, which use the digits 2 to 9 and the letters but I, L and O";
            return {};
        }
        out += upper;
    }
    return out;
}

// Reads the board back, digit by digit, out of number; a refusal when the digits name no board this game plays.
CodeReading boardOfNumber(BigNumber number) {
    auto next = [&number](std::uint32_t radix) { return radix <= 1 ? 0 : number.divide(radix); };
    Board b;
    const std::uint32_t kind = next(kKinds);
    if (kind >= kAnySize + 1) return {std::nullopt, "this code is from a later version of the game"};
    if (kind == kSixBySix) {
        b.w = b.h = b.exitX = 6;
    } else {
        b.w = int(next(kSideRadix)) + 1;
        b.h = int(next(kSideRadix)) + 1;
        if (b.w > kMaxSide || b.h > kMaxSide)
            return {std::nullopt, "the board of this code is " + std::to_string(b.w) + " x " + std::to_string(b.h) +
                                      " cells; the game plays boards of at most " + std::to_string(kMaxSide) + " x " +
                                      std::to_string(kMaxSide)};
        if (b.w < 2) return {std::nullopt, "this code names a board too narrow for the start block"};
        b.exitX = int(next(std::uint32_t(b.w - 1))) + 2;
    }
    Block start{int(next(std::uint32_t(b.w - 1))), 0, 2, 1};
    start.y = int(next(std::uint32_t(b.h)));
    b.exitY = start.y;
    b.blocks.push_back(start);
    Cover cover(b.w, b.h);
    cover.place(start);
    readCells(b.w, b.h, cover, [&](int, int, const std::vector<Block>& options) {
        const std::uint32_t digit = next(std::uint32_t(options.size()) + 1);
        if (digit > 0) b.blocks.push_back(options[digit - 1]);
        return digit;
    });
    if (!number.zero()) return {std::nullopt, "this code names no board (it is longer than its board)"};
    return {b, ""};
}

}  // namespace

std::string shareCode(const Board& board) {
    if (!checkBoard(board).empty()) return {};
    const std::vector<Digit> digits = digitsOf(board);
    BigNumber number;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) number.mulAdd(it->radix, it->value);
    std::string code;
    while (!number.zero()) code += kCodeAlphabet[number.divide(kBase)];
    if (code.empty()) code += kCodeAlphabet[0];
    std::reverse(code.begin(), code.end());
    return code + checkCharacter(code);
}

CodeReading readShareCode(std::string_view text) {
    if (text.size() > kMaxCodeLength) return {std::nullopt, "this is longer than any code"};
    std::string refusal;
    const std::string code = normalized(text, refusal);
    if (!refusal.empty()) return {std::nullopt, refusal};
    if (code.size() < 2) return {std::nullopt, code.empty() ? "no code was given" : "this code is too short"};
    const std::string_view digits = std::string_view(code).substr(0, code.size() - 1);
    if (checkCharacter(digits) != code.back()) return {std::nullopt, "this code has a typing mistake: its check does not match"};
    BigNumber number;
    for (const char c : digits) number.mulAdd(kBase, std::uint32_t(kCodeAlphabet.find(c)));
    return boardOfNumber(number);
}

bool sameBoard(const Board& a, const Board& b) { return canonical(a) == canonical(b); }

}  // namespace puzzle

// Board codes: every catalogue level and a table of editor boards read back as the same board, text that is no
// code is refused with a reason, and lists of coded boards are read line by line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/board_list.h"
#include "puzzle/share_code.h"

#ifndef TAVREL_ASSET_DIR
#error "TAVREL_ASSET_DIR must name the asset dir"
#endif

namespace {

using namespace puzzle;

Board roundTrip(const Board& b, std::string* code = nullptr) {
    const std::string c = shareCode(b);
    EXPECT_FALSE(c.empty()) << writeRecord(b);
    if (code) *code = c;
    const CodeReading r = readShareCode(c);
    EXPECT_TRUE(r.board) << c << ": " << r.refusal;
    return r.board.value_or(Board{});
}

// A board of side w x h (exit on the right edge) filled from the top by rows of 2 x 1 blocks, then vertical 1 x 3
// blocks in every other free column: as crowded as the editor lets a board get.
Board crowded(int w, int h) {
    Board b{w, h, {{0, 0, 2, 1}}, w, 0};
    for (int y = h - 1; y >= h / 2; --y)
        for (int x = 0; x + 2 <= w; x += 2) b.blocks.push_back({x, y, 2, 1});
    for (int x = 2; x < w; x += 2)
        if (h / 2 >= 3) b.blocks.push_back({x, 0, 1, 3});
    return b;
}

TEST(ShareCode, EveryCatalogueLevelReadsBackInAtMost24Characters) {
    std::size_t longest = 0;
    for (int d = 0; d < 5; ++d) {
        std::ifstream in(std::string(TAVREL_ASSET_DIR) + "/tavrel/" + std::to_string(d) + ".txt");
        int levels = 0;
        for (std::string line; std::getline(in, line); ++levels) {
            const auto board = parseRecord(line);
            ASSERT_TRUE(board) << line;
            std::string code;
            EXPECT_TRUE(sameBoard(roundTrip(*board, &code), *board)) << d << " " << levels << " " << code;
            longest = std::max(longest, code.size());
        }
        EXPECT_EQ(levels, 60);
    }
    EXPECT_LE(longest, 24u);
}

TEST(ShareCode, EditorBoardsOfEverySizeReadBack) {
    std::vector<Board> boards{
        {6, 6, {{0, 2, 2, 1}}, 6, 2},                              // the start block alone
        {5, 5, {{3, 4, 2, 1}, {0, 0, 1, 3}, {1, 0, 3, 1}}, 5, 4},  // smallest editor side
        {6, 6, {{0, 2, 2, 1}, {3, 0, 1, 3}}, 4, 2},                // 6 x 6 with an exit inside the board
        {20, 20, {{0, 0, 2, 1}, {18, 19, 2, 1}}, 20, 0},           // largest side, empty but for the far corner: the longest code
        {20, 5, {{0, 2, 2, 1}, {19, 0, 1, 3}}, 20, 2},             // long and flat
        {5, 20, {{0, 10, 2, 1}, {4, 17, 1, 3}}, 5, 10},            // tall and narrow
        crowded(20, 20),
        crowded(7, 9),
    };
    for (const Board& b : boards) {
        ASSERT_EQ(checkBoard(b), "") << writeRecord(b);
        std::string code;
        const Board back = roundTrip(b, &code);
        EXPECT_TRUE(sameBoard(back, b)) << writeRecord(b) << " -> " << code << " -> " << writeRecord(back);
        EXPECT_EQ(shareCode(back), code) << "the code of a board does not depend on its block order";
        EXPECT_LE(code.size(), kMaxCodeLength) << "a code the game writes is one it reads";
    }
}

// The digits of a code with their check character: each digit's place in the alphabet weighted 1, 2, .. 30, 1, ..
// from the left, summed modulo 31.
std::string withCheck(const std::string& digits) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += kCodeAlphabet.find(digits[i]) * (i % 30 + 1);
    return digits + kCodeAlphabet[sum % 31];
}

TEST(ShareCode, ReadsTypedVariantsAndRefusesWhatIsNoCode) {
    const Board level{6, 6, {{0, 2, 2, 1}, {2, 1, 1, 3}, {3, 3, 3, 1}}, 6, 2};
    const std::string code = shareCode(level);
    ASSERT_GE(code.size(), 3u);
    std::string lower, spaced;
    for (const char c : code) {
        lower += char(std::tolower(static_cast<unsigned char>(c)));
        spaced += std::string(1, c) + (spaced.size() % 4 == 2 ? "-" : " ");
    }
    for (const std::string& typed : {lower, spaced, " " + code + " "}) {
        const CodeReading r = readShareCode(typed);
        ASSERT_TRUE(r.board) << typed << ": " << r.refusal;
        EXPECT_TRUE(sameBoard(*r.board, level)) << typed;
    }

    std::string slip = code, swapped = code;
    slip[1] = slip[1] == 'A' ? 'B' : 'A';
    std::swap(swapped[0], swapped[1]);
    struct Case {
        std::string text, refusal;
    };
    std::vector<Case> cases{
        {"", "no code was given"},
        {"   ", "no code was given"},
        {code.substr(0, 1), "too short"},
        {slip, "typing mistake"},
        {code.substr(0, code.size() - 1) + (code.back() == '2' ? '3' : '2'), "typing mistake"},
        {"O" + code, "\"O\" is not in codes"},
        {code + "0", "\"0\" is not in codes"},
        {"1" + code, "\"1\" is not in codes"},
        {"l" + code, "\"l\" is not in codes"},
        {code + "\n", "a control character"},
        {std::string(kMaxCodeLength + 1, 'A'), "longer than any code"},
        {withCheck("4"), "later version"},                           // the first digit (the kind) is 2, kept for later codes
        {withCheck("63"), "32 x 1 cells"},                           // kind 1 (any size), a width of 32 and a height of 1
        {withCheck(std::string(40, 'Z')), "longer than its board"},  // digits left after the last cell
    };
    if (swapped != code) cases.push_back({swapped, "typing mistake"});
    for (const Case& c : cases) {
        const CodeReading r = readShareCode(c.text);
        EXPECT_FALSE(r.board) << c.text;
        EXPECT_NE(r.refusal.find(c.refusal), std::string::npos) << c.text << ": " << r.refusal;
    }
    EXPECT_EQ(shareCode(Board{6, 6, {{0, 2, 2, 1}, {1, 2, 1, 2}}, 6, 2}), "") << "overlapping blocks have no code";
}

}  // namespace

namespace {

TEST(BoardList, SplitsItsLinesAndReadsEachBoardOrSaysWhyNot) {
    const std::string first = puzzle::shareCode({6, 6, {{0, 2, 2, 1}, {2, 1, 1, 3}}, 6, 2});
    const std::string second = puzzle::shareCode({6, 6, {{1, 3, 2, 1}, {4, 3, 1, 2}}, 6, 3});
    const puzzle::BoardList list = puzzle::splitBoardList("# made by a test\nfrom 2026-01-01\n" + first + " 2\r\n" + first + "\n" +
                                                          "ZZZ 4\n" + first + " many\n\n" + second + " 3");
    EXPECT_EQ(list.from.value_or(""), "2026-01-01");
    ASSERT_EQ(list.lines.size(), 5u);
    struct Case {
        std::size_t line;
        std::string fault;  // empty: a board
    };
    for (const Case& c : std::vector<Case>{
             {0, ""}, {1, "no move count after the code"}, {2, "typing mistake"}, {3, "\"many\" is no move count"}, {4, ""}}) {
        const puzzle::ListedLine read = puzzle::readListedBoard(list.lines[c.line]);
        EXPECT_EQ(read.board.has_value(), c.fault.empty()) << c.line;
        EXPECT_NE(read.fault.find(c.fault), std::string::npos) << c.line << ": " << read.fault;
    }
    const puzzle::ListedLine last = puzzle::readListedBoard(list.lines[4]);
    EXPECT_EQ(last.board->code, second);
    EXPECT_EQ(last.board->moves, 3);
    EXPECT_EQ(last.board->board.blocks[1], (puzzle::Block{4, 3, 1, 2}));
}

}  // namespace

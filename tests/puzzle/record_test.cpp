// Reading level records: the number rules, and the bounds every record is checked against once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/record.h"
#include "puzzle/record_numbers.h"

using nlohmann::json;

// Both readers run over the same record, so each row pins down how one JSON value reads as an int
// and as a float. What holds no number reads as 0 and does not throw.
TEST(RecordNumbers, TruncateTowardZeroAndReadNumericStrings) {
    const json r = json::parse(R"({"a": 6.9, "b": "7", "c": "abc", "d": -2.7, "e": true, "f": " 5 ", "g": "6.9", "h": null,
                                   "i": 1e12, "j": "", "k": [3]})");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    // The readers part on fractions and on range. -2.7 becomes -2 as an int, where rounding down
    // would give -3, and 1e12 does not fit an int, so it reads as 0 and is not clamped, while the
    // float keeps it.
    for (const Case& c : std::vector<Case>{{"a", 6, 6.9f},
                                           {"b", 7, 7},
                                           {"c", 0, 0},
                                           {"d", -2, -2.7f},
                                           {"e", 0, 0},
                                           {"f", 5, 5},
                                           {"g", 6, 6.9f},
                                           {"h", 0, 0},
                                           {"i", 0, 1e12f},
                                           {"j", 0, 0},
                                           {"k", 0, 0},
                                           {"absent", 0, 0}}) {
        EXPECT_EQ(puzzle::readInt(r, c.key), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(puzzle::readFloat(r, c.key), c.asFloat) << c.key;
    }
    // An array has no named members, so asking one for a key must also end in 0.
    EXPECT_EQ(puzzle::readInt(json::array(), "w"), 0);
}

TEST(RecordReading, RefusesWhatLiesOutsideTheBounds) {
    const std::string start = R"({"x":0,"y":2,"w":2,"h":1})";
    // The n copies all lie on the same cells. That is no ground for refusal, since an overlap only
    // earns a note, so 201 of them test the count alone.
    auto blocks = [&](int n) {
        std::string b;
        for (int i = 0; i < n; ++i) b += (i ? "," : "") + start;
        return b;
    };
    // nested(2) gives "[[]]". The record's own object adds one level, so 32 arrays make 33 levels
    // and kMaxRecordNesting - 1 arrays just fit.
    auto nested = [](int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); };
    struct Case {
        std::string line;
        const char* refusal;  // a part of the reason; "" when accepted
    };
    // Some rows break two rules and so fix which one is reported: a 0 x 6 board with no blocks is
    // refused for its size, and an exit at 1e9 for the exit, not for the missing start block.
    const std::vector<Case> cases{
        {R"({"w":6,"h":6,"b":[)" + start + R"(],"e":{"x":6,"y":2}})", ""},
        {R"({"w":20,"h":1,"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":20,"y":0}})", ""},
        {R"({"w":20,"h":1,"b":[],"e":{"x":20,"y":0}})", "no start block: it has no blocks"},
        {R"({"w":6,"h":6,"e":{"x":6,"y":2}})", "no start block: it has no blocks"},
        {R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":1,"h":2},)" + start + R"(],"e":{"x":6,"y":2}})", "its first block is 1 x 2, not 2 x 1"},
        {R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":3,"h":1}],"e":{"x":6,"y":2}})", "its first block is 3 x 1, not 2 x 1"},
        {R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":"two","h":1}],"e":{"x":6,"y":2}})", "its first block is 0 x 1, not 2 x 1"},
        {R"({"w":0,"h":6,"b":[]})", "board size 0 x 6"},
        {R"({"h":6,"b":[]})", "board size 0 x 6"},
        {R"({"w":"abc","h":6})", "board size 0 x 6"},
        {R"({"w":21,"h":6})", "board size 21 x 6"},
        {R"({"w":6,"h":1e30})", "board size 6 x 0"},
        {R"({"w":3000,"h":3000})", "board size 3000 x 3000"},
        {R"({"w":6,"h":6,"b":[{"x":2147483647,"y":2,"w":2,"h":1}]})", "block 0 \"x\""},
        {R"({"w":6,"h":6,"b":[{"x":1,"y":-21,"w":2,"h":1}]})", "block 0 \"y\""},
        {R"({"w":6,"h":6,"b":[{"x":1,"y":1,"w":2,"h":1e300}]})", "block 0 \"h\""},
        {R"({"w":6,"h":6,"b":[],"e":{"x":1e9,"y":2}})", "exit \"x\""},
        {R"({"w":20,"h":20,"b":[)" + blocks(201) + "]}", "201 blocks"},
        {"{\"w\":6,\"h\":6,\"pad\":\"" + std::string(puzzle::kMaxRecordBytes, ' ') + "\"}", "bytes long"},
        {"not json", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"w":6,"h":6,"b":[)" + start + R"(],"pad":)" + nested(puzzle::kMaxRecordNesting - 1) + "}", ""},
        {R"({"w":6,"h":6,"pad":)" + nested(puzzle::kMaxRecordNesting) + "}", "nests 33 levels deep, more than 32"},
        {R"({"w":6,"h":6,"pad":)" + nested(20000) + "}", "nests 20001 levels deep"},
    };
    for (const Case& c : cases) {
        const auto r = puzzle::readRecord(c.line);
        // The line is cut to 80 characters because some rows are thousands long and would flood
        // the failure message.
        EXPECT_EQ(r.accepted(), std::string(c.refusal).empty()) << c.line.substr(0, 80) << ": " << r.refusal;
        // An empty string is found in any text, so for accepted rows this check passes by itself
        // and the one above decides.
        EXPECT_NE(r.refusal.find(c.refusal), std::string::npos) << c.line.substr(0, 80) << ": " << r.refusal;
        if (!r.accepted()) {
            // A refused record hands back an empty object, so no caller can pick up half-checked
            // data.
            EXPECT_EQ(r.record, json::object());
        }
    }
}

TEST(RecordReading, PlaysOddRecordsAsTheyStandWithANoteForEachOddity) {
    // Block 1 covers (1, 2) and (1, 3), and the start block covers (0, 2) and (1, 2), so they
    // share (1, 2). Block 2 starts at y 5 with height 3 and would need rows up to 7 of a board
    // that ends at 5.
    const auto r = puzzle::readRecord(
        R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":2,"w":1,"h":2},{"x":5,"y":5,"w":1,"h":3},{"x":3,"y":3,"w":2,"h":2}],)"
        R"("e":{"x":6,"y":2},"s":{"moves":4}})");
    ASSERT_TRUE(r.accepted()) << r.refusal;
    // Odd blocks stay in the board, so block numbers in the notes still match the record.
    EXPECT_EQ(r.board.blocks.size(), 4u);
    EXPECT_EQ(r.record["s"], (json{{"moves", 4}}));
    const std::vector<std::string> expected{"block 1 overlaps block 0 at (1, 2)", "block 2 reaches outside the 6 x 6 board",
                                            "block 3 is 2 x 2, played as a 2 x 1 block"};
    // Comparing the whole list also fixes the order of the notes and rules out extra ones.
    EXPECT_EQ(r.notes, expected);
}

// The record classes the editor serializes a board with: a block, the exit and the whole level, each written as a
// JSON object whose keys keep the order of the level record.
#pragma once

#include <nlohmann/json.hpp>

// One block of the record: its lower-left cell and its size in cells.
class BlockNode {
public:
    int w = 0;
    int h = 0;
    int x = 0;
    int y = 0;

    // A new object {"x", "y", "w", "h"}.
    nlohmann::ordered_json SaveToJSON() const;
};

// The exit cell of the record.
class ExitArea {
public:
    int x = 0;
    int y = 0;

    // A new object {"x", "y"}.
    nlohmann::ordered_json SaveToJSON() const;
};

// The whole record: the blocks (start block first), the exit and the board size in cells.
class BlockLevel {
public:
    nlohmann::ordered_json b = nlohmann::ordered_json::array();
    nlohmann::ordered_json e = nlohmann::ordered_json::object();
    int w = 0;
    int h = 0;

    // A new object {"b", "e", "w", "h"}.
    nlohmann::ordered_json SaveToJSON() const;
};

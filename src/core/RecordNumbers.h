// Reading numbers out of level records: integers truncate toward zero, numeric strings count, anything else is 0.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace record {

// The value under key read as an integer: a number truncated toward zero, a numeric string likewise,
// anything else (absent, not a number, a non-numeric string) 0.
int readInt(const nlohmann::json& object, const std::string& key);
// The value under key read as a floating-point number, with the same rules.
float readFloat(const nlohmann::json& object, const std::string& key);

// Board sides above this are broken records; grids are never made larger.
constexpr int kMaxBoardSide = 100;
// A board side fit for allocating a grid: clamped to 0 .. kMaxBoardSide, with a log line when clamped.
int gridSide(int side);

}  // namespace record

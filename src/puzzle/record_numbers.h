// Reading numbers out of level records, the one rule the game and the solver share: integers truncate toward
// zero, numeric strings count as their number, anything else is 0.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace puzzle {

// The value under key of a JSON object as an integer: a number truncated toward zero, a string that is wholly a
// number (white space around it allowed) likewise; 0 for anything else, for an absent key, and for numbers
// outside the int range.
int readInt(const nlohmann::json& object, const std::string& key);
// The value under key as a floating-point number, by the same rules (0 for non-finite numbers).
float readFloat(const nlohmann::json& object, const std::string& key);

}  // namespace puzzle

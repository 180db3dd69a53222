// Number reading for level records.
#include "core/RecordNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace record {
namespace {

std::optional<double> numberOf(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    // A numeric string: the whole text (around white space) must be a number.
    const std::string& s = it->get_ref<const std::string&>();
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = s.find_last_not_of(" \t\r\n");
    const char* begin = s.data() + first;
    if (*begin == '+') ++begin;
    double value = 0;
    auto [end, ec] = std::from_chars(begin, s.data() + last + 1, value);
    if (ec != std::errc() || end != s.data() + last + 1) return std::nullopt;
    return value;
}

}  // namespace

int readInt(const nlohmann::json& object, const std::string& key) {
    const auto v = numberOf(object, key);
    if (!v || !std::isfinite(*v)) return 0;
    const double t = std::trunc(*v);
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

float readFloat(const nlohmann::json& object, const std::string& key) {
    const auto v = numberOf(object, key);
    return v && std::isfinite(*v) ? static_cast<float>(*v) : 0.f;
}

int gridSide(int side) {
    if (side >= 0 && side <= kMaxBoardSide) return side;
    engine::log::warn("board side " + std::to_string(side) + " is outside 0.." + std::to_string(kMaxBoardSide) + "; clamped");
    return side < 0 ? 0 : kMaxBoardSide;
}

}  // namespace record

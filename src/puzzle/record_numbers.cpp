// Number reading for level records.
#include "puzzle/record_numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace puzzle {
namespace {

std::optional<double> numberOf(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    const std::string& s = it->get_ref<const std::string&>();
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = s.find_last_not_of(" \t\r\n");
    const char* begin = s.data() + first;
    if (*begin == '+') ++begin;
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, s.data() + last + 1, value);
    if (ec != std::errc() || end != s.data() + last + 1) return std::nullopt;
    return value;
}

}  // namespace

int readInt(const nlohmann::json& object, const std::string& key) {
    const auto v = numberOf(object, key);
    if (!v || !std::isfinite(*v)) return 0;
    const double t = std::trunc(*v);
    if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return 0;
    return static_cast<int>(t);
}

float readFloat(const nlohmann::json& object, const std::string& key) {
    const auto v = numberOf(object, key);
    return v && std::isfinite(*v) ? static_cast<float>(*v) : 0.f;
}

}  // namespace puzzle

// Number reading for level records.
#include "puzzle/record_numbers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace puzzle {
namespace {

// The number that is the whole of [first, last), as std::from_chars reads it; nothing otherwise.
std::optional<double> wholeNumber(const char* first, const char* last) {
    double value = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
#else
    // Libraries without floating-point from_chars (the browser build's libc++): strtod on a copy, after refusing
    // what strtod takes beyond from_chars: white space, a leading '+', hexadecimal.
    const std::string text(first, last);
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
#endif
    return value;
}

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
    return wholeNumber(begin, s.data() + last + 1);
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

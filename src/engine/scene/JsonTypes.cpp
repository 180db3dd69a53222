// JSON forms of vectors and colours, read strictly: a value of the wrong form is an error, never a guess.
#include "engine/scene/JsonTypes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
// Element i of an array of numbers of minCount..maxCount elements; fallback past its end.
float numberAt(const nlohmann::json& j, size_t i, size_t minCount, size_t maxCount, float fallback, const char* form) {
    // The length is checked on each call, so reading element 0 already refuses a list of the wrong
    // size. The from_json functions assign only after their last element is read, so a refused
    // value leaves the target as it was.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw SceneValueError(std::string("expected ") + form + ", got " + j.dump());
    if (i >= j.size()) return fallback;
    if (!j[i].is_number()) throw SceneValueError(std::string("expected ") + form + ", got " + j.dump());
    return j[i].get<float>();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color colorOfHex(const std::string& s) {
    // Checked before channel runs, because hexDigit's -1 for any other character would otherwise
    // enter the arithmetic.
    const bool valid =
        (s.size() == 7 || s.size() == 9) && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!valid) throw SceneValueError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    // Two digits make one byte: in "#ff8000", channel(3) reads '8' and '0', 8 * 16 + 0 = 128, and
    // gives 128 / 255, about 0.502.
    auto channel = [&](size_t i) { return float(hexDigit(s[i]) * 16 + hexDigit(s[i + 1])) / 255.f; };
    return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.f};
}
}  // namespace

void from_json(const nlohmann::json& j, Vec2& v) { v = {numberAt(j, 0, 2, 2, 0, "[x, y]"), numberAt(j, 1, 2, 2, 0, "[x, y]")}; }
void to_json(nlohmann::json& j, const Vec2& v) { j = {v.x, v.y}; }
void from_json(const nlohmann::json& j, Vec3& v) {
    const char* form = "[x, y] or [x, y, z]";
    v = {numberAt(j, 0, 2, 3, 0, form), numberAt(j, 1, 2, 3, 0, form), numberAt(j, 2, 2, 3, 0, form)};
}
void to_json(nlohmann::json& j, const Vec3& v) { j = {v.x, v.y, v.z}; }

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        c = colorOfHex(j.get<std::string>());
        return;
    }
    const char* form = "[r, g, b] or [r, g, b, a]";
    // Three elements are required, so the fallback 1 can reach only the alpha: [1, 0, 0] gets
    // alpha 1.
    c = {numberAt(j, 0, 3, 4, 1, form), numberAt(j, 1, 3, 4, 1, form), numberAt(j, 2, 3, 4, 1, form), numberAt(j, 3, 3, 4, 1, form)};
}
void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }

void requireIntegerRange(const nlohmann::json& j, int digits, bool isSigned) {
    if (!j.is_number_float()) return;  // integer forms convert by wrapping, which is defined
    // Conversion drops the fraction, so only the whole part counts: for 8 unsigned bits, 255.9
    // passes as 255 and 256.0 is refused.
    const double whole = std::trunc(j.get<double>());
    const double end = std::ldexp(1.0, digits);
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The upper
    // end is exclusive and the signed lower end inclusive: 31 digits allow -2147483648 but not
    // 2147483648.
    if (!(whole < end && whole >= (isSigned ? -end : 0.0))) throw SceneValueError(j.dump() + " is outside the range of an integer field");
}

}  // namespace engine

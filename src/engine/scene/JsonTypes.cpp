// JSON forms of vectors and colours.
#include "engine/scene/JsonTypes.h"

#include <string>

namespace engine {
namespace {
float at(const nlohmann::json& j, size_t i, float fallback) {
    return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : fallback;
}
}  // namespace

void from_json(const nlohmann::json& j, Vec2& v) { v = {at(j, 0, 0), at(j, 1, 0)}; }
void to_json(nlohmann::json& j, const Vec2& v) { j = {v.x, v.y}; }
void from_json(const nlohmann::json& j, Vec3& v) { v = {at(j, 0, 0), at(j, 1, 0), at(j, 2, 0)}; }
void to_json(nlohmann::json& j, const Vec3& v) { j = {v.x, v.y, v.z}; }

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        auto hex = [&](size_t i) { return i + 2 <= s.size() ? std::stoi(s.substr(i, 2), nullptr, 16) / 255.f : 1.f; };
        if (s.size() >= 7 && s[0] == '#') c = {hex(1), hex(3), hex(5), s.size() >= 9 ? hex(7) : 1.f};
        return;
    }
    c = {at(j, 0, 1), at(j, 1, 1), at(j, 2, 1), at(j, 3, 1)};
}
void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }

}  // namespace engine

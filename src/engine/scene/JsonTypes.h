// JSON forms of the engine's value types ([x, y], [x, y, z], [r, g, b, a]) and the checked reading of field values.
#pragma once

#include <limits>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"

namespace engine {

// A value in a scene or template file that is not of the form its field takes.
struct SceneValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reading throws SceneValueError (or a nlohmann::json exception) for a value of another form.
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Vec3& v);
// Colours are [r, g, b] or [r, g, b, a] with components from 0 to 1, or "#rrggbb" / "#rrggbbaa".
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);

// Throws SceneValueError when j is a number in floating-point form whose whole part an integer of `digits` value
// bits (and a sign when isSigned) cannot hold: converting it would be undefined.
void requireIntegerRange(const nlohmann::json& j, int digits, bool isSigned);

// Checks every integer that reading j as a V would convert (V itself, or the elements of a list V) with
// requireIntegerRange.
template <class V>
void requireIntegersFit(const nlohmann::json& j) {
    if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
        requireIntegerRange(j, std::numeric_limits<V>::digits, std::numeric_limits<V>::is_signed);
    } else if constexpr (std::ranges::range<V> && !std::is_same_v<V, std::string>) {
        if (j.is_array())
            for (const auto& element : j) requireIntegersFit<std::ranges::range_value_t<V>>(element);
    }
}

// A scene file's value read as a field of type V (nlohmann::json's reading, integers checked first).
template <class V>
V fieldValue(const nlohmann::json& j) {
    requireIntegersFit<V>(j);
    return j.get<V>();
}

}  // namespace engine

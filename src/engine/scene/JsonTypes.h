// JSON forms of the engine's value types: [x, y], [x, y, z], [r, g, b, a].
#pragma once

#include <stdexcept>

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

}  // namespace engine

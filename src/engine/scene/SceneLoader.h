// Scene and template files: JSON object trees with components, field values, references and bindings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"

namespace engine {

// Builds a scene from parsed JSON of the form
//   {"name": "...", "objects": [ {"name": "...", "active": true, "pos": [x, y, z], "scale": [x, y, z], "rot": degrees, "persistent": false,
//                  "rect": {"anchorMin": [..], "anchorMax": [..], "pivot": [..], "size": [..]},
//                  "components": [{"type": "Image", "<field>": <value>, ...}], "children": [ ... ]} ]}
// References are object paths ("name" finds the first object of that name in the file, depth first,
// "a/b" then walks children by name). The whole file is checked before anything of it is returned: an
// unknown key, component type or field, a value of the wrong form or a reference to no object refuses the
// file with one log line naming origin (the file), the object path and the field; the result is then null.
// Nothing of a refused file reaches the engine (the objects built meanwhile were never brought to life).
std::unique_ptr<Scene> buildScene(const nlohmann::json& document, const std::string& sceneName, const std::string& origin = "(in memory)");

// The deepest nesting of JSON arrays and objects a scene or template file may have (ours nest about 20 deep):
// copying, printing and building a parsed file recurse once per level.
inline constexpr int kMaxSceneNesting = 256;

// Parses the text of a scene or template file. Nothing, with one log line naming origin, when the text is not
// JSON or nests deeper than kMaxSceneNesting.
std::optional<nlohmann::json> parseSceneFile(std::string_view text, const std::string& origin);

// A scene source that finds scenes and templates among the assets by name; parsed files are cached.
SceneSource assetSceneSource();

}  // namespace engine

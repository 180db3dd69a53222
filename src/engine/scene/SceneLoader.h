// Scene and template files: JSON object trees with components, field values, references and bindings.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds a scene from parsed JSON of the form
//   {"objects": [ {"name": "...", "active": true, "pos": [x, y, z], "scale": [x, y, z], "persistent": false,
//                  "rect": {"anchorMin": [..], "anchorMax": [..], "pivot": [..], "size": [..]},
//                  "components": [{"type": "Image", "<field>": <value>, ...}], "children": [ ... ]} ]}
// References are object paths ("name" finds the first object of that name in the file, depth first,
// "a/b" then walks children by name). Unknown types and fields are logged and skipped.
std::unique_ptr<Scene> buildScene(const nlohmann::json& document, const std::string& sceneName);

// A scene source that finds scenes and templates among the assets by name; parsed files are cached.
SceneSource assetSceneSource();

}  // namespace engine

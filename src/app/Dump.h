// The exit dump: the object tree with names, active flags and world positions, plus published game state.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"

namespace app {

// {"scenes": [{"name", "objects": [{"name", "active", "pos", "components", "children"}]}], "state": {...}, "currentScene"}
nlohmann::json dumpEngine(const engine::Engine& engine);
// Writes the dump, text that is not UTF-8 with replacement characters; false (and a log line) when the file cannot
// be written whole (a full disk included).
bool writeDump(const engine::Engine& engine, const std::filesystem::path& file);

}  // namespace app

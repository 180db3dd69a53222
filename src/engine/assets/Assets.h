// Assets by the game's own names under a configurable root: texts, sounds, pictures, scenes, templates.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::assets {

// What an asset name refers to; each kind has its own file extensions, tried in order.
enum class Kind {
    Text,      // .txt             "tavrel/0" -> tavrel/0.txt
    Sound,     // .ogg .wav        "sound/click"
    Picture,   // .svg .png        "art/background", "tavrel/sprite/blocks1"
    Scene,     // .scene.json      "tavrel/GameLevel/MainMenu", or a bare scene name such as "Game"
    Template,  // .template.json     "tavrel/sprite/blocks1"
    Font,      // .ttf .otf        "fonts/main"
    Data,      // .json            "settings"
};

// The folder that asset names are resolved under.
void setRoot(const std::filesystem::path& root);
const std::filesystem::path& root();

// The file of an asset, or nothing when it does not exist. Names never leave the root: a name with
// ".." parts or an absolute name finds nothing.
std::optional<std::filesystem::path> resolve(const std::string& name, Kind kind);
// A text asset's whole content, or nothing (with a log line) when it is missing.
std::optional<std::string> loadText(const std::string& name);
// The whole content of an asset of any kind, or nothing (with a log line) when it is missing.
std::optional<std::string> loadFile(const std::string& name, Kind kind);
// The last part of an asset name: "sound/click" -> "click".
std::string baseName(const std::string& name);

}  // namespace engine::assets

// The command line of the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The scene a run starts in unless told otherwise: it holds the audio host and leads to the main menu.
inline constexpr const char* kBootScene = "Boot";

// The most frames --frames takes: over four months at 60 frames a second.
inline constexpr long kMaxFrames = 1'000'000'000;

struct Options {
    std::string scene = kBootScene;
    std::filesystem::path assets;    // empty: the assets found beside the executable (see AssetRoot.h)
    std::filesystem::path archive;   // a zip archive of the asset folder, in place of a folder; empty: none
    std::filesystem::path prefs;     // empty: the platform's preference folder
    std::filesystem::path settings;  // JSON whose values replace the built-in settings; empty: none
    int width = 540, height = 960;
    bool headless = false;
    long frames = -1;  // quit after this many frames; -1 runs until quit
    std::optional<float> fixedDt;
    std::filesystem::path input, screenshot, dump;
};

// Parses the command line (--help and --version print and exit through CLI11's exit code).
// Returns nothing and sets exitCode when the program should end at once.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app

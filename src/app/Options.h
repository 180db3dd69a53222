// The command line of the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The scene a run starts in unless told otherwise: it holds the audio host and leads to the main menu.
inline constexpr const char* kBootScene = "Boot";

// The most frames --frames takes: over four months at 60 frames a second.
inline constexpr long kMaxFrames = 1'000'000'000;
// The sides --window takes, in pixels: headless at most kMaxHeadlessSide (an offscreen frame of 64 MiB); on a
// display at most kMaxWindowSide, and the window is then fitted to the display (engine::Window).
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxHeadlessSide = 4096;
inline constexpr int kMaxWindowSide = 8192;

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
    std::optional<unsigned> seed;  // of the random choices (backgrounds); --fixed-dt alone takes 1
    std::filesystem::path input, screenshot, dump;
    std::filesystem::path shots;  // the folder a replay's shots are written under; empty: the replay's own folder
    std::string date;             // "YYYY-MM-DD": the date the run takes as today; empty: the player's local date
    std::string open;             // a board code to start on; empty: none
};

// A number written whole, with nothing before or after it ("540", "0.5"); nothing for "540x", " 5" or "0.5s".
std::optional<int> wholeInt(std::string_view text);
std::optional<float> wholeFloat(std::string_view text);

// Parses the command line (--help and --version print and exit through CLI11's exit code).
// Returns nothing and sets exitCode when the program should end at once.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app

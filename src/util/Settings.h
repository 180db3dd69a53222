// The settings of the build: addresses, store and leaderboard identifiers, ad units and the stand-ins'
// behaviour, read once from the data asset "settings" (assets/settings.json).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace settings {

// The bounds of a settings file (the asset's and --settings): its size, and how deep its arrays and objects nest,
// as scene files are bounded.
inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;
inline constexpr int kMaxSettingsNesting = 256;

// The value at a path of keys ("links/privacypolicy"), or null when the file or the key is missing.
const nlohmann::json& at(const std::string& path);
// The string at a path; the fallback (with a log line) when it is missing or not a string.
std::string text(const std::string& path, const std::string& fallback = "");
// The integer at a path; the fallback (with a log line) when it is missing or not an integer.
long long number(const std::string& path, long long fallback = 0);
// Reads the file again (tests that change the asset root).
void reload();
// Values that replace those of the file, as a JSON merge patch (a null removes a key): the command line's
// --settings, so that a test or a player trying the build chooses how the stand-ins behave. A file that cannot
// be read (not a regular file, longer than kMaxSettingsBytes), is not a JSON object or nests deeper than
// kMaxSettingsNesting changes nothing and gets a log line; returns whether it was taken.
bool overlayFile(const std::filesystem::path& file);

}  // namespace settings

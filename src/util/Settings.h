// The settings of the build: addresses, store and leaderboard identifiers, ad units and the stand-ins'
// behaviour, read once from the data asset "settings" (assets/settings.json).
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace settings {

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
// be read or is not a JSON object changes nothing and gets a log line; returns whether it was taken.
bool overlayFile(const std::filesystem::path& file);

}  // namespace settings

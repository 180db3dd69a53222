// Where a run's assets are: the folder or archive the command line names, else the first found beside the executable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// The places looked at beside the executable, in order, for an executable in folder base (SDL's base path, ending
// in '/'; empty where the platform has none, as on Android, so the names are relative and SDL's file streams read
// them from the package):
//   base/../share/tavrel/assets       the installed layout (bin/tavrel beside share/tavrel/)
//   base/../share/tavrel/assets.zip   the same, installed as one archive
//   base/assets                       a build folder (a link to the checkout's assets/) or the browser's preloaded folder
//   base/assets.zip                   an archive beside the executable (the Android package's own assets)
std::vector<std::filesystem::path> assetCandidates(const std::string& base);

// Mounts the run's asset source: --archive or --assets when given, else the first candidate that exists. A source
// that cannot be mounted gets a log line, and the run falls back to the candidates; when none exists either, the
// first is mounted and every asset reads as missing. The root mounted.
std::filesystem::path mountAssets(const Options& options);

// The rasters shipped with the game: base/../share/tavrel/rasters when installed, base/rasters in a build folder;
// empty when there are none (the browser, Android).
std::filesystem::path shippedRasters();

}  // namespace app

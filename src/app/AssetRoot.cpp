// Finding the asset folder or archive relative to the executable, and mounting it with its fallbacks.
#include "app/AssetRoot.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// SDL's folder of the executable, ending in '/'; empty when the platform has none.
std::string basePath() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return base ? base.get() : "";
}

// A folder on disk, or a file SDL's streams can open (on Android: a package asset too).
bool present(const fs::path& place) {
    std::error_code ec;
    if (fs::is_directory(place, ec)) return true;
    SDL_RWops* file = place.extension() == ".zip" ? SDL_RWFromFile(place.string().c_str(), "rb") : nullptr;
    if (file) SDL_RWclose(file);
    return file != nullptr;
}

std::string listed(const std::vector<fs::path>& places) {
    std::string text;
    for (const auto& place : places) text += (text.empty() ? "" : ", ") + place.string();
    return text;
}

// The first candidate that is present, mounted; the first one when none is.
fs::path mountFound() {
    const auto candidates = assetCandidates(basePath());
    const auto found = std::find_if(candidates.begin(), candidates.end(), present);
    if (found == candidates.end()) {
        engine::log::warn("assets: none found at " + listed(candidates) + "; give --assets DIR or --archive FILE.zip");
        engine::assets::setRoot(candidates.front());
        return candidates.front();
    }
    engine::assets::setRoot(*found);
    return *found;
}
}  // namespace

std::vector<fs::path> assetCandidates(const std::string& base) {
    const fs::path folder(base);
    const fs::path shared = (folder / ".." / "share" / "tavrel").lexically_normal();
    return {shared / "assets", shared / "assets.zip", folder / "assets", folder / "assets.zip"};
}

fs::path shippedRasters() {
    const fs::path folder(basePath());
    if (folder.empty()) return {};
    for (const fs::path& place : {(folder / ".." / "share" / "tavrel" / "rasters").lexically_normal(), folder / "rasters"}) {
        std::error_code ec;
        if (fs::is_directory(place, ec)) return place;
    }
    return {};
}

fs::path mountAssets(const Options& o) {
    const fs::path& given = !o.archive.empty() ? o.archive : o.assets;
    if (given.empty()) return mountFound();
    if (engine::assets::setRoot(given)) return given;
    engine::log::warn("assets: " + given.string() + " cannot be read; using the assets beside the executable instead");
    return mountFound();
}

}  // namespace app

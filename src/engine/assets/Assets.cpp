// Asset lookup by name under the asset root.
#include "engine/assets/Assets.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::assets {
namespace fs = std::filesystem;
namespace {
fs::path assetRoot = "assets";
std::map<std::string, fs::path> sceneIndex;  // bare scene name -> file, built on first use

const std::vector<std::string>& extensions(Kind kind) {
    static const std::map<Kind, std::vector<std::string>> table{
        {Kind::Text, {".txt"}},         {Kind::Sound, {".ogg", ".wav"}},      {Kind::Picture, {".svg", ".png"}},
        {Kind::Scene, {".scene.json"}}, {Kind::Template, {".template.json"}}, {Kind::Font, {".ttf", ".otf"}},
        {Kind::Data, {".json"}},
    };
    return table.at(kind);
}

bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> findScene(const std::string& bareName) {
    if (sceneIndex.empty()) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(assetRoot, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string file = it->path().filename().string();
            const std::string ext = ".scene.json";
            if (file.size() > ext.size() && file.ends_with(ext)) sceneIndex.emplace(file.substr(0, file.size() - ext.size()), it->path());
        }
    }
    auto it = sceneIndex.find(bareName);
    if (it == sceneIndex.end()) return std::nullopt;
    return it->second;
}
}  // namespace

void setRoot(const fs::path& r) {
    assetRoot = r;
    sceneIndex.clear();
}

const fs::path& root() { return assetRoot; }

std::optional<fs::path> resolve(const std::string& name, Kind kind) {
    if (!safeName(name)) return std::nullopt;
    for (const auto& ext : extensions(kind)) {
        fs::path p = assetRoot / (name + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    if (kind == Kind::Scene && name.find('/') == std::string::npos) return findScene(name);
    return std::nullopt;
}

std::optional<std::string> loadText(const std::string& name) { return loadFile(name, Kind::Text); }

std::optional<std::string> loadFile(const std::string& name, Kind kind) {
    auto path = resolve(name, kind);
    if (!path) {
        log::warn(std::string(kind == Kind::Text ? "text" : "data") + " asset \"" + name + "\" is missing");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string baseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace engine::assets

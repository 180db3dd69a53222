// Reading the settings file once and looking values up by path.
#include "util/Settings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"

namespace settings {
namespace {
using nlohmann::json;

std::optional<json>& loaded() {
    static std::optional<json> document;
    return document;
}

json& overlay() {
    static json patch = json::object();
    return patch;
}

const json& document() {
    auto& doc = loaded();
    if (!doc) {
        const auto text = engine::assets::loadFile("settings", engine::assets::Kind::Data);
        doc = text ? json::parse(*text, nullptr, false) : json::object();
        if (doc->is_discarded() || !doc->is_object()) {
            engine::log::warn("settings: the file is not a JSON object; every setting takes its default");
            doc = json::object();
        }
        doc->merge_patch(overlay());
    }
    return *doc;
}
}  // namespace

const json& at(const std::string& path) {
    static const json none;
    const json* node = &document();
    for (size_t from = 0; from <= path.size();) {
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string key = path.substr(from, slash - from);
        if (!node->is_object() || !node->contains(key)) return none;
        node = &(*node)[key];
        from = slash + 1;
    }
    return *node;
}

std::string text(const std::string& path, const std::string& fallback) {
    const json& v = at(path);
    if (v.is_string()) return v.get<std::string>();
    engine::log::warn("settings: \"" + path + "\" is missing or not a string; using \"" + fallback + "\"");
    return fallback;
}

long long number(const std::string& path, long long fallback) {
    const json& v = at(path);
    if (v.is_number_integer()) return v.get<long long>();
    engine::log::warn("settings: \"" + path + "\" is missing or not an integer; using " + std::to_string(fallback));
    return fallback;
}

void reload() { loaded().reset(); }

bool overlayFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json patch = in ? json::parse(text.str(), nullptr, false) : json();
    if (!patch.is_object()) {
        engine::log::warn("settings: " + file.string() + " cannot be read or is not a JSON object; the built-in settings stay");
        return false;
    }
    overlay().merge_patch(patch);
    reload();
    return true;
}

}  // namespace settings

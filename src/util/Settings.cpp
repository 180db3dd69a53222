// Reading the settings file once and looking values up by path.
#include "util/Settings.h"

#include <algorithm>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/files/LocalFile.h"
#include "engine/runtime/Log.h"

namespace settings {
namespace {
using nlohmann::json;

// Lookups by path go through document(), which on first use parses the settings asset, merges the
// overlay over it and keeps the result here. An empty optional means that has yet to happen. Both
// reload and an accepted overlay file empty it, so the next lookup builds the document again.
std::optional<json>& loaded() {
    static std::optional<json> document;
    return document;
}

// Held apart from the loaded document so that a reload, which discards that document, does not
// lose the overlay.
json& overlay() {
    static json patch = json::object();
    return patch;
}

// Settings text as a JSON object; nothing, with why in error, when it is not JSON, not an object, or nests deeper
// than kMaxSettingsNesting (merging and copying a value recurse once per level).
std::optional<json> parseObject(const std::string& text, std::string& error) {
    int levels = 0;
    const json::parser_callback_t measure = [&levels](int depth, json::parse_event_t event, json&) {
        // The parser counts depth from 0 at the outermost value, hence the + 1: {"a": [1]} opens
        // an object at depth 0 and an array at depth 1, giving 2 levels.
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) levels = std::max(levels, depth + 1);
        return true;
    };
    // The false turns exceptions off; text that is not JSON comes back as a discarded value,
    // tested next.
    json doc = json::parse(text, measure, false);
    if (doc.is_discarded() || !doc.is_object())
        error = "it is not a JSON object";
    else if (levels > kMaxSettingsNesting)
        error = "it nests " + std::to_string(levels) + " levels deep, more than " + std::to_string(kMaxSettingsNesting);
    else
        return doc;
    return std::nullopt;
}

const json& document() {
    auto& doc = loaded();
    if (!doc) {
        const auto text = engine::assets::loadFile("settings", engine::assets::Kind::Data);
        std::string error;
        // A missing asset becomes an empty object without a warning; only text that fails
        // parseObject reaches the branch below.
        doc = text ? parseObject(*text, error) : json::object();
        if (!doc) {
            engine::log::warn("settings: the file cannot be used (" + error + "); every setting takes its default");
            doc = json::object();
        }
        // Merged last so that overlay values win over the file's, and also apply when the file was
        // missing or unusable.
        doc->merge_patch(overlay());
    }
    return *doc;
}
}  // namespace

const json& at(const std::string& path) {
    // Static because it is returned by reference and must outlive the call.
    static const json none;
    const json* node = &document();
    for (size_t from = 0; from <= path.size();) {
        // For "links/mirel" the first pass takes "links" and moves to 6; the second finds no
        // slash, so the end, 11, stands in for it, "mirel" is taken and from = 12 ends the loop.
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
    // A number written with a fraction, even 3.0, does not count as an integer and yields the
    // fallback.
    if (v.is_number_integer()) return v.get<long long>();
    engine::log::warn("settings: \"" + path + "\" is missing or not an integer; using " + std::to_string(fallback));
    return fallback;
}

// References obtained from at() point into the document dropped here and must not be kept across
// this call.
void reload() { loaded().reset(); }

bool overlayFile(const std::filesystem::path& file) {
    std::string error;
    const auto text = engine::files::readBounded(file, kMaxSettingsBytes, error);
    const auto patch = text ? parseObject(*text, error) : std::nullopt;
    if (!patch) {
        engine::log::warn("settings: " + file.string() + " cannot be used (" + error + "); the built-in settings stay");
        return false;
    }
    // Reached only with a valid patch, so a rejected file leaves the overlay untouched; values
    // from successive files add up, a later one replacing an earlier one at the same path.
    overlay().merge_patch(*patch);
    reload();
    return true;
}

}  // namespace settings

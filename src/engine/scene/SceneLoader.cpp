// Builds scenes and templates from their JSON files, in two passes (objects, then field values), into a
// scene that nothing has seen yet: the first problem refuses the whole file, so nothing of it is installed.
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"
#include "engine/scene/JsonTypes.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {
using nlohmann::json;

// The first problem of a file: the object path and the field it was found at, and what it is.
struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A component made in the first pass whose field values wait for the second. It owns nothing: the
// component belongs to its object, and desc points into the JSON given to Builder::build, which
// must outlive the pass.
struct PendingFields {
    Component* component;
    const ComponentType* type;
    const json* desc;
    std::string where;  // the object's path in the file
};

// The keys makeObject accepts. A key newly read there must be added here too, or files using it
// are refused as having an unknown key.
const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys{"name", "active", "pos", "scale", "rot", "persistent", "rect", "components", "children"};
    return keys;
}

// Only an absent key gives the fallback. A key that is present must convert, so "active": null is
// an error and does not mean true.
template <class T>
T valueOf(const json& desc, const char* key, T fallback, const char* expected, const std::string& where) {
    const auto it = desc.find(key);
    if (it == desc.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const std::exception& e) {
        throw SceneFileError("object \"" + where + "\": \"" + key + "\": expected " + expected + ", got " + it->dump());
    }
}

class Builder {
public:
    explicit Builder(Scene& scene) : scene_(scene) {}

    void build(const json& objects) {
        if (!objects.is_array()) throw SceneFileError("\"objects\" must be a list");
        // All objects are made before any field is set, so a component of the first object may
        // refer to the last one in the file.
        for (const auto& o : objects) scene_.addRoot(makeObject(o, ""));
        for (const auto& p : pending_) applyFields(p);
    }

private:
    std::unique_ptr<SceneObject> makeObject(const json& desc, const std::string& parentPath) {
        if (!desc.is_object())
            throw SceneFileError("under \"" + parentPath + "\": an object entry must be a JSON object, got " + desc.dump());
        // The name is read first because later errors report the path built from it: "icon" under
        // "menu/play" becomes "menu/play/icon". If the name itself is bad, "?" stands in for it.
        const std::string name = valueOf<std::string>(desc, "name", "SceneObject", "a string", parentPath + "/?");
        const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
        for (const auto& [key, _] : desc.items())
            if (!objectKeys().count(key)) throw SceneFileError("object \"" + where + "\": unknown key \"" + key + "\"");
        auto object = std::make_unique<SceneObject>(name);
        object->setActive(valueOf<bool>(desc, "active", true, "true or false", where));
        object->setLocalPosition(valueOf<Vec3>(desc, "pos", {}, "[x, y] or [x, y, z]", where));
        object->setLocalScale(valueOf<Vec3>(desc, "scale", {1, 1, 1}, "[x, y] or [x, y, z]", where));
        object->setLocalRotation(valueOf<float>(desc, "rot", 0, "degrees", where));
        object->setPersistent(valueOf<bool>(desc, "persistent", false, "true or false", where));
        // "rect" is a short form for a LayoutBox component. It is queued ahead of the "components"
        // list, so its fields are set before those of the object's other components. The contains
        // test is needed because reading a missing key of a const json is undefined.
        if (desc.contains("rect")) addComponent(*object, "LayoutBox", desc["rect"], where);
        for (const auto& c : listOf(desc, "components", where)) {
            // is_object comes first because value() throws on anything but an object. A missing
            // "type" reads as null, which is not a string, and is refused here as well.
            if (!c.is_object() || !c.value("type", json()).is_string())
                throw SceneFileError("object \"" + where + "\": a component must be an object with a \"type\", got " + c.dump());
            addComponent(*object, c["type"].get<std::string>(), c, where);
        }
        for (const auto& c : listOf(desc, "children", where)) object->addChild(makeObject(c, where));
        return object;
    }

    // Returns a reference, not a copy, because addComponent keeps the addresses of the list's
    // elements for the second pass. The empty list is static so that a reference to it stays
    // valid.
    static const json& listOf(const json& desc, const char* key, const std::string& where) {
        static const json none = json::array();
        const auto it = desc.find(key);
        if (it == desc.end()) return none;
        if (!it->is_array()) throw SceneFileError("object \"" + where + "\": \"" + key + "\" must be a list");
        return *it;
    }

    void addComponent(SceneObject& object, const std::string& typeName, const json& desc, const std::string& where) {
        const ComponentType* type = Registry::instance().find(typeName);
        if (!type) throw SceneFileError("object \"" + where + "\": unknown component type \"" + typeName + "\"");
        if (!desc.is_object()) throw SceneFileError("object \"" + where + "\": " + typeName + " must be a JSON object");
        Component* c = object.addComponent(type->create());
        pending_.push_back({c, type, &desc, where});
    }

    void applyFields(const PendingFields& p) {
        const RefResolver resolve = [this](const std::string& path) { return this->resolve(path); };
        // nlohmann::json keeps an object's keys sorted, so fields are set in alphabetical order,
        // not in the order of the file. A setter must not count on another field written above it.
        for (const auto& [key, value] : p.desc->items()) {
            // In a "components" entry this key names the component type and is no field. A "rect"
            // object has no need of it, so for a LayoutBox the key is looked up like any other.
            if (key == "type" && p.type->name != "LayoutBox") continue;
            const std::string field = "object \"" + p.where + "\": " + p.type->name + "." + key;
            auto f = p.type->fields.find(key);
            if (f == p.type->fields.end()) throw SceneFileError(field + ": " + p.type->name + " has no such field");
            try {
                // May throw from the JSON conversion, the integer check, the resolver or a custom
                // reader; the handler puts the object path and field name in front of the message.
                f->second(*p.component, value, resolve);
            } catch (const std::exception& e) {
                throw SceneFileError(field + ": " + e.what());
            }
        }
    }

    SceneObject* resolve(const std::string& path) const {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        SceneObject* found = nullptr;
        // Each root is tried before its subtree, and the first match is final: if it lacks the
        // children named next, a later object of the same name is not tried.
        for (const auto& r : scene_.roots()) {
            found = r->name == first ? r.get() : r->findInSubtree(first);
            if (found) break;
        }
        // Walks one child name per turn. For "menu/play/icon", from = 4 and next = 9 give "play";
        // then from = 9 and no further slash give "icon", and from becomes npos, which ends the
        // loop.
        for (size_t from = slash; found && from != std::string::npos;) {
            const auto next = path.find('/', from + 1);
            found = found->findChild(path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
            from = next;
        }
        // Throwing here means a path never resolves to null, so a null reference comes only from a
        // null in the file.
        if (!found) throw SceneValueError("no object \"" + path + "\" in the file for a reference");
        return found;
    }

    Scene& scene_;
    std::vector<PendingFields> pending_;
};

// A parsed file, kept while the file keeps its size and modification time.
struct ParsedFile {
    assets::FileInfo info;
    std::shared_ptr<const json> doc;
};

// The parsed JSON of a file of the asset source, shared with the cache: parsed files are kept until the source
// changes or drops its caches, and a scene file of a hundred kilobytes is not copied on each load.
std::shared_ptr<const json> readJson(const std::string& file) {
    static assets::SourceCache<std::string, ParsedFile> parsed;
    auto& cache = parsed.entries();
    const auto info = assets::stat(file);
    // Asked on each load, even for a cached file, since size and modification time decide whether
    // the kept document still counts.
    if (!info) return nullptr;
    if (auto it = cache.find(file); it != cache.end() && it->second.info.size == info->size && it->second.info.modified == info->modified)
        return it->second.doc;
    const auto text = assets::read(file);
    // A failed read and a failed parse both end in null and are not cached, so the next load tries
    // the file again.
    auto doc = text ? parseSceneFile(*text, assets::describe(file)) : std::nullopt;
    if (!doc) return nullptr;
    auto shared = std::make_shared<const json>(std::move(*doc));
    // info was taken before the read, so a file changed in between no longer matches at the next
    // load and is read again.
    cache[file] = {*info, shared};
    return shared;
}

// How deep the arrays and objects of a JSON text nest, counted from its brackets outside strings.
int nestingOf(std::string_view text) {
    // Counts on text that has already parsed, so brackets are balanced. {"a": [1, "]"]} gives 2:
    // the bracket in the string is skipped, and an escaped quote does not end a string.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<json> parseSceneFile(std::string_view text, const std::string& origin) {
    // Parsed without a callback, which would make the parser build through its slower path; the nesting is read from
    // the text.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions turned off in the parse call, bad text comes back as a discarded value
    // instead of a throw.
    if (doc.is_discarded()) {
        log::warn("scene file " + origin + " is not valid JSON; it is not loaded");
        return std::nullopt;
    }
    // Exactly kMaxSceneNesting levels still pass.
    if (const int levels = nestingOf(text); levels > kMaxSceneNesting) {
        log::warn("scene file " + origin + " nests " + std::to_string(levels) + " levels deep, more than " +
                  std::to_string(kMaxSceneNesting) + "; it is not loaded");
        return std::nullopt;
    }
    return doc;
}

// Each error thrown while building ends in the one handler here. Unwinding destroys the scene with
// all objects made so far, so the caller gets a complete scene or null.
std::unique_ptr<Scene> buildScene(const json& document, const std::string& sceneName, const std::string& origin) {
    try {
        if (!document.is_object()) throw SceneFileError("the file must hold a JSON object");
        const json name = document.value("name", json(sceneName));
        if (!name.is_string()) throw SceneFileError("\"name\" must be a string");
        auto scene = std::make_unique<Scene>(name.get<std::string>());
        // value() returns a copy of the list, which lives until the end of this statement. The
        // pending fields point into that copy, so the Builder is a temporary of the same
        // statement. Without "objects" the scene is empty.
        Builder(*scene).build(document.value("objects", json::array()));
        return scene;
    } catch (const std::exception& e) {
        log::warn("scene file " + origin + ": " + e.what() + "; it is not loaded");
        return nullptr;
    }
}

SceneSource assetSceneSource() {
    return [](const std::string& name) -> std::unique_ptr<Scene> {
        auto path = assets::resolve(name, assets::Kind::Scene);
        // A scene takes precedence over a template of the same name.
        if (!path) path = assets::resolve(name, assets::Kind::Template);
        if (!path) return nullptr;
        auto doc = readJson(*path);
        // The local doc shares ownership of the parsed file, so it stays alive during the build
        // even if the cache lets it go.
        return doc ? buildScene(*doc, assets::baseName(name), assets::describe(*path)) : nullptr;
    };
}

}  // namespace engine

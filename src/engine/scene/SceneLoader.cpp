// Builds scenes and templates from their JSON files, in two passes: objects first, then field values.
#include "engine/scene/SceneLoader.h"

#include <fstream>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {
using nlohmann::json;

struct PendingFields {
    Component* component;
    const ComponentType* type;
    const json* desc;
};

class Builder {
public:
    explicit Builder(Scene& scene) : scene_(scene) {}

    void build(const json& objects) {
        if (!objects.is_array()) return;
        for (const auto& o : objects) scene_.addRoot(makeObject(o));
        const RefResolver resolve = [this](const std::string& path) { return this->resolve(path); };
        for (const auto& p : pending_) applyFields(p, resolve);
    }

private:
    std::unique_ptr<GameObject> makeObject(const json& desc) {
        auto object = std::make_unique<GameObject>(desc.value("name", std::string("GameObject")));
        object->setActive(desc.value("active", true));
        if (desc.contains("pos")) object->setLocalPosition(desc["pos"].get<Vec3>());
        if (desc.contains("scale")) object->setLocalScale(desc["scale"].get<Vec3>());
        object->setPersistent(desc.value("persistent", false));
        if (desc.contains("rect")) addComponent(*object, "RectTransform", desc["rect"]);
        if (desc.contains("components"))
            for (const auto& c : desc["components"]) addComponent(*object, c.value("type", std::string()), c);
        if (desc.contains("children"))
            for (const auto& c : desc["children"]) object->addChild(makeObject(c));
        return object;
    }

    void addComponent(GameObject& object, const std::string& typeName, const json& desc) {
        const ComponentType* type = Registry::instance().find(typeName);
        if (!type) {
            log::warn("scene \"" + scene_.name + "\": unknown component type \"" + typeName + "\" on \"" + object.name + "\"");
            return;
        }
        Component* c = object.addComponent(type->create());
        pending_.push_back({c, type, &desc});
    }

    void applyFields(const PendingFields& p, const RefResolver& resolve) {
        for (const auto& [key, value] : p.desc->items()) {
            if (key == "type") continue;
            auto f = p.type->fields.find(key);
            if (f == p.type->fields.end()) {
                log::warn("scene \"" + scene_.name + "\": " + p.type->name + " has no field \"" + key + "\"");
                continue;
            }
            try {
                f->second(*p.component, value, resolve);
            } catch (const json::exception& e) {
                log::warn("scene \"" + scene_.name + "\": bad value for " + p.type->name + "." + key + ": " + e.what());
            }
        }
    }

    GameObject* resolve(const std::string& path) const {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        GameObject* found = nullptr;
        for (const auto& r : scene_.roots()) {
            found = r->name == first ? r.get() : r->findInSubtree(first);
            if (found) break;
        }
        for (size_t from = slash; found && from != std::string::npos;) {
            const auto next = path.find('/', from + 1);
            found = found->findChild(path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
            from = next;
        }
        if (!found) log::warn("scene \"" + scene_.name + "\": no object \"" + path + "\" for a reference");
        return found;
    }

    Scene& scene_;
    std::vector<PendingFields> pending_;
};

std::optional<json> readJson(const std::filesystem::path& path) {
    static std::map<std::string, json> cache;
    if (auto it = cache.find(path.string()); it != cache.end()) return it->second;
    std::ifstream in(path);
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        log::warn("scene file " + path.string() + " is not valid JSON");
        return std::nullopt;
    }
    cache[path.string()] = doc;
    return doc;
}
}  // namespace

std::unique_ptr<Scene> buildScene(const json& document, const std::string& sceneName) {
    auto scene = std::make_unique<Scene>(document.value("name", sceneName));
    Builder(*scene).build(document.contains("objects") ? document["objects"] : json::array());
    return scene;
}

SceneSource assetSceneSource() {
    return [](const std::string& name) -> std::unique_ptr<Scene> {
        auto path = assets::resolve(name, assets::Kind::Scene);
        if (!path) path = assets::resolve(name, assets::Kind::Template);
        if (!path) return nullptr;
        auto doc = readJson(*path);
        return doc ? buildScene(*doc, assets::baseName(name)) : nullptr;
    };
}

}  // namespace engine

// Writes the object tree and published state as JSON.
#include "app/Dump.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/JsonTypes.h"

namespace app {
namespace {
nlohmann::json dumpObject(const engine::GameObject& o) {
    nlohmann::json j{{"name", o.name}, {"active", o.activeSelf()}, {"pos", o.worldPosition()}};
    auto& components = j["components"] = nlohmann::json::array();
    for (const auto& c : o.components()) components.push_back(c->typeName());
    auto& children = j["children"] = nlohmann::json::array();
    for (const auto& c : o.children()) children.push_back(dumpObject(*c));
    return j;
}
}  // namespace

nlohmann::json dumpEngine(const engine::Engine& engine) {
    nlohmann::json j;
    auto& scenes = j["scenes"] = nlohmann::json::array();
    for (const auto& s : engine.scenes()) {
        nlohmann::json scene{{"name", s->name}, {"objects", nlohmann::json::array()}};
        for (const auto& r : s->roots()) scene["objects"].push_back(dumpObject(*r));
        scenes.push_back(scene);
    }
    j["state"] = nlohmann::json::object();
    for (const auto& [key, value] : engine.published()) j["state"][key] = value;
    j["currentScene"] = engine.currentSceneName();
    return j;
}

bool writeDump(const engine::Engine& engine, const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) {
        engine::log::warn("dump " + file.string() + " cannot be written");
        return false;
    }
    out << dumpEngine(engine).dump(2) << "\n";
    return true;
}

}  // namespace app

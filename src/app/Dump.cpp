// Writes the object tree and published state as JSON.
#include "app/Dump.h"

#include "engine/files/LocalFile.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"
#include "engine/render/View.h"
#include "engine/runtime/Log.h"
#include "engine/scene/JsonTypes.h"
#include "engine/ui/Text.h"

namespace app {
namespace {
// The window-pixel rectangle [x, y, w, h] (top-left corner) around everything the object draws; nothing when
// it draws nothing.
std::optional<engine::Rect> screenRect(const engine::SceneObject& o, const engine::View& view) {
    std::optional<engine::Rect> all;
    for (const auto& c : o.components()) {
        const auto* drawable = dynamic_cast<const engine::Drawable*>(c.get());
        const auto world = drawable ? drawable->drawnRect() : std::nullopt;
        if (!world) continue;
        const engine::Rect px = engine::normalized(view.toScreen(*world));
        all = all ? engine::unite(*all, px) : px;
    }
    return all;
}

nlohmann::json dumpObject(const engine::SceneObject& o, const engine::View& view) {
    nlohmann::json j{{"name", o.name}, {"active", o.activeFlag()}, {"pos", o.worldPosition()}};
    if (const auto r = screenRect(o, view)) j["rect"] = {r->x, r->y, r->w, r->h};
    if (const auto* label = o.get<engine::Text>()) {
        j["text"] = label->text;                                                               // what the label shows, in its language
        if (const auto at = label->lastDrawn()) j["textRect"] = {at->x, at->y, at->w, at->h};  // where its glyphs stand
    }
    auto& components = j["components"] = nlohmann::json::array();
    for (const auto& c : o.components()) components.push_back(c->typeName());
    auto& children = j["children"] = nlohmann::json::array();
    for (const auto& c : o.children()) children.push_back(dumpObject(*c, view));
    return j;
}
}  // namespace

nlohmann::json dumpEngine(const engine::Engine& engine) {
    nlohmann::json j;
    auto& scenes = j["scenes"] = nlohmann::json::array();
    for (const auto& s : engine.scenes()) {
        nlohmann::json scene{{"name", s->name}, {"objects", nlohmann::json::array()}};
        const engine::Camera* sceneCamera = engine::firstCameraOf(*s);
        for (const auto& r : s->roots()) scene["objects"].push_back(dumpObject(*r, engine::viewOfRoot(*r, sceneCamera)));
        scenes.push_back(scene);
    }
    j["state"] = nlohmann::json::object();
    for (const auto& [key, value] : engine.published()) j["state"][key] = value;
    j["currentScene"] = engine.currentSceneName();
    const engine::Vec2 size = engine::screen::size();
    j["window"] = {{"size", {size.x, size.y}}, {"shape", engine::screen::shapeName(engine::screen::shape())}};
    return j;
}

bool writeDump(const engine::Engine& engine, const std::filesystem::path& file) {
    // Text that is not UTF-8 (typed into a field, say) is written with replacement characters instead of stopping.
    const std::string text = dumpEngine(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (engine::files::writeWhole(file, text, error)) return true;
    engine::log::warn("dump " + file.string() + " cannot be written (" + error + ")");
    return false;
}

}  // namespace app

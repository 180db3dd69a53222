// Scene-file bindings of control events, checked against the registry when they are read.
#include "engine/ui/EventBindings.h"

#include <cstring>

#include "engine/scene/JsonTypes.h"

namespace engine {
namespace {
// Turns a scene file's JSON list into an event's bindings. Each entry passes through the same
// order of checks: its shape, its target, its method in the registry, the component on that
// target, and last its argument. A mismatch throws SceneValueError, which ends the reading of the
// list.
bool hasComponent(const SceneObject& object, const std::string& typeName) {
    for (const auto& c : object.components())
        if (typeName == c->typeName()) return true;
    return false;
}

EventBinding readBinding(const nlohmann::json& entry, const RefResolver& resolve) {
    // The object test comes first because value() throws its own error on other JSON types. A
    // missing key reads as null here and so fails the string test.
    if (!entry.is_object() || !entry.value("target", nlohmann::json()).is_string() ||
        !entry.value("component", nlohmann::json()).is_string() || !entry.value("method", nlohmann::json()).is_string())
        throw SceneValueError("an event binding needs a target, a component and a method: " + entry.dump());
    EventBinding binding;
    binding.target = resolve(entry["target"].get<std::string>());
    binding.component = entry["component"].get<std::string>();
    binding.method = entry["method"].get<std::string>();
    const ComponentType* type = Registry::instance().find(binding.component);
    if (!type || !type->methods.count(binding.method))
        throw SceneValueError("an event binding names " + binding.component + "." + binding.method + ", which no component has");
    if (!hasComponent(*binding.target.get(), binding.component))
        throw SceneValueError("an event binding's target \"" + binding.target->name + "\" has no " + binding.component);
    const nlohmann::json arg = entry.value("arg", nlohmann::json());
    // The word "self" is taken before paths are resolved, so it can't name an object. With null or
    // no arg, neither form is set.
    binding.argIsControl = arg == "self";
    if (arg.is_string() && !binding.argIsControl) binding.arg = resolve(arg.get<std::string>());
    if (!arg.is_string() && !arg.is_null())
        throw SceneValueError("an event binding's arg must be \"self\", an object path or null: " + arg.dump());
    return binding;
}
}  // namespace

void readBindings(Event& event, const nlohmann::json& list, const RefResolver& resolve) {
    if (!list.is_array()) throw SceneValueError("event bindings must be a list: " + list.dump());
    // The old bindings go first: if an entry throws, the event keeps only the entries read before
    // it.
    event.bindings.clear();
    for (const auto& entry : list) event.bindings.push_back(readBinding(entry, resolve));
}

}  // namespace engine

// Scene-file bindings of control events.
#include "engine/ui/EventBindings.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::optional<EventBinding> readBinding(const nlohmann::json& entry, const RefResolver& resolve) {
    if (!entry.is_object() || !entry.value("target", nlohmann::json()).is_string() ||
        !entry.value("component", nlohmann::json()).is_string() || !entry.value("method", nlohmann::json()).is_string()) {
        log::warn("an event binding needs a target, a component and a method: " + entry.dump());
        return std::nullopt;
    }
    EventBinding binding;
    binding.target = resolve(entry["target"].get<std::string>());
    binding.component = entry["component"].get<std::string>();
    binding.method = entry["method"].get<std::string>();
    const nlohmann::json arg = entry.value("arg", nlohmann::json());
    binding.argIsControl = arg == "self";
    if (arg.is_string() && !binding.argIsControl) binding.arg = resolve(arg.get<std::string>());
    return binding;
}
}  // namespace

void readBindings(Event& event, const nlohmann::json& list, const RefResolver& resolve) {
    event.bindings.clear();
    if (!list.is_array()) {
        log::warn("event bindings must be a list: " + list.dump());
        return;
    }
    for (const auto& entry : list)
        if (auto binding = readBinding(entry, resolve)) event.bindings.push_back(std::move(*binding));
}

}  // namespace engine

// Reading the bindings of a control's event from a scene file.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Event.h"
#include "engine/scene/Registry.h"

namespace engine {

// Replaces the event's bindings with a scene file's list
//   [{"target": "<object path>", "component": "MainScript", "method": "buttonHandler",
//     "arg": "self" | "<object path>" | null}, ...]
// where "self" passes the control that raises the event. A malformed entry, or one naming a method that the
// target's component does not have, throws SceneValueError.
void readBindings(Event& event, const nlohmann::json& list, const RefResolver& resolve);

}  // namespace engine

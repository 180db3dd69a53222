// Reaching the text labels and buttons of scene objects the way the screens and panels do.
#pragma once

#include <string>

#include "engine/runtime/SceneObject.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace labels {

// The first text label on the object or below it, depth first, among active objects (or among all of them, for a
// label shown later); nullptr if none.
engine::Text* firstUnder(engine::SceneObject* object, bool includeInactive = false);
// Sets the first text label under the object; does nothing when there is none.
void set(engine::SceneObject* object, const std::string& text);
// Sets the first text label under the active object of that name, if it exists.
void setNamed(const std::string& objectName, const std::string& text);
// The button on the active object of that name, or nullptr.
engine::Button* buttonNamed(const std::string& objectName);

}  // namespace labels

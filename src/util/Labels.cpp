// Label and button lookups shared by the screens and panels.
#include "util/Labels.h"

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace labels {

// The setters rest on this lookup, which gathers the labels of the whole subtree and takes the
// front one. It accepts a null object, so set and setNamed can hand over a failed search unchecked
// and simply change nothing.
engine::Text* firstUnder(engine::SceneObject* object, bool includeInactive) {
    if (!object) return nullptr;
    std::vector<engine::Text*> found;
    object->collectInSubtree(found, includeInactive);
    return found.empty() ? nullptr : found.front();
}

void set(engine::SceneObject* object, const std::string& text) {
    if (engine::Text* t = firstUnder(object)) t->text = text;
}

void setNamed(const std::string& objectName, const std::string& text) { set(engine::Engine::current().find(objectName), text); }

engine::Button* buttonNamed(const std::string& objectName) {
    engine::SceneObject* o = engine::Engine::current().find(objectName);
    // Only the object itself is asked for a button, not its children, unlike the label lookup.
    return o ? o->get<engine::Button>() : nullptr;
}

}  // namespace labels

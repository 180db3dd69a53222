// A loaded scene and its root objects.
#include "engine/runtime/Scene.h"

#include <algorithm>

namespace engine {

// Moves ownership of root objects in and out of the scene, keeping the order of the remaining
// roots.
Scene::~Scene() = default;

SceneObject* Scene::addRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    roots_.push_back(std::move(object));
    return roots_.back().get();
}

// Returns null for an object that is not a root here; a released one keeps its old scene pointer
// until it is attached again.
std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine

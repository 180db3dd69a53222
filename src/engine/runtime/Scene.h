// A loaded scene: a name and the root objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/SceneObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string name;

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Takes ownership of an object as a root of this scene, at the end of the roots.
    SceneObject* addRoot(std::unique_ptr<SceneObject> object);
    // Releases a root object (to move it elsewhere).
    std::unique_ptr<SceneObject> releaseRoot(SceneObject* object);

private:
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine

// The order the renderer draws in, shared with the hit tester: scenes in order, each tree depth first,
// parents before their children, children in order, inactive objects skipped with their subtree. Each root
// is seen through its camera: the camera on the root itself, else its scene's first camera, else the main view.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/View.h"

namespace engine {

class Camera;

// The first active and enabled camera of a scene, depth first; nullptr when it has none.
const Camera* firstCameraOf(const Scene& scene);
// The view a root object is drawn and hit through: its own camera's, else the scene camera's, else the main view.
View viewOfRoot(const GameObject& root, const Camera* sceneCamera);

template <class Visit>
void visitInDrawOrder(GameObject& object, Visit& visit) {
    if (!object.activeSelf()) return;
    visit(object);
    for (const auto& child : object.children()) visitInDrawOrder(*child, visit);
}

// Calls visit(GameObject&) for every object drawn this frame, in draw order.
template <class Visit>
void forEachInDrawOrder(const Engine& engine, Visit&& visit) {
    for (const auto& scene : engine.scenes())
        for (const auto& root : scene->roots()) visitInDrawOrder(*root, visit);
}

// True when the root carries an enabled backdrop camera (Camera::backdrop).
bool isBackdropRoot(const GameObject& root);

// Calls visit(GameObject& root, const View&) for every active root, in draw order, with its view; backdrop
// roots after the first are left out.
template <class Visit>
void forEachRootInDrawOrder(const Engine& engine, Visit&& visit) {
    bool backdropSeen = false;
    for (const auto& scene : engine.scenes()) {
        const Camera* sceneCamera = firstCameraOf(*scene);
        for (const auto& root : scene->roots()) {
            if (!root->activeSelf()) continue;
            if (isBackdropRoot(*root)) {
                if (backdropSeen) continue;
                backdropSeen = true;
            }
            visit(*root, viewOfRoot(*root, sceneCamera));
        }
    }
}

}  // namespace engine

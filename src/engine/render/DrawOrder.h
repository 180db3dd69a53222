// The order the renderer draws in, shared with the hit tester: scenes in order, each tree depth first,
// parents before their children, inactive objects skipped with their subtree. An object's children are drawn
// in order of their local z, farther (greater z) first, so a smaller z is in front; children of equal z keep
// their order, so with no z set the order is the tree's. Each root is seen through its camera: the camera on
// the root itself, else its scene's first camera, else the main view.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/View.h"
#include "engine/runtime/Engine.h"

namespace engine {

class Camera;

// The first active and enabled camera of a scene, depth first; nullptr when it has none.
const Camera* firstCameraOf(const Scene& scene);
// The view a root object is drawn and hit through: its own camera's, else the scene camera's, else the main view.
View viewOfRoot(const SceneObject& root, const Camera* sceneCamera);

// The depth an object is drawn at among its siblings: its local z (a z that is not a number counts as 0).
inline float drawDepth(const SceneObject& object) {
    const float z = object.localPosition().z;
    return std::isnan(z) ? 0.f : z;
}

template <class Visit>
void visitInDrawOrder(SceneObject& object, Visit& visit) {
    if (!object.activeFlag()) return;
    visit(object);
    const auto farther = [](const auto& a, const auto& b) { return drawDepth(*a) > drawDepth(*b); };
    const auto& children = object.children();
    if (std::is_sorted(children.begin(), children.end(), farther)) {  // the usual case: no z set
        for (const auto& child : children) visitInDrawOrder(*child, visit);
        return;
    }
    std::vector<SceneObject*> ordered;
    for (const auto& child : children) ordered.push_back(child.get());
    std::stable_sort(ordered.begin(), ordered.end(), farther);
    for (SceneObject* child : ordered) visitInDrawOrder(*child, visit);
}

// Calls visit(SceneObject&) for every object drawn this frame, in draw order.
template <class Visit>
void forEachInDrawOrder(const Engine& engine, Visit&& visit) {
    for (const auto& scene : engine.scenes())
        for (const auto& root : scene->roots()) visitInDrawOrder(*root, visit);
}

// True when the root carries an enabled backdrop camera (Camera::backdrop).
bool isBackdropRoot(const SceneObject& root);

// Calls visit(SceneObject& root, const View&) for every active root, in draw order, with its view; backdrop
// roots after the first are left out.
template <class Visit>
void forEachRootInDrawOrder(const Engine& engine, Visit&& visit) {
    bool backdropSeen = false;
    for (const auto& scene : engine.scenes()) {
        const Camera* sceneCamera = firstCameraOf(*scene);
        for (const auto& root : scene->roots()) {
            if (!root->activeFlag()) continue;
            if (isBackdropRoot(*root)) {
                if (backdropSeen) continue;
                backdropSeen = true;
            }
            visit(*root, viewOfRoot(*root, sceneCamera));
        }
    }
}

}  // namespace engine

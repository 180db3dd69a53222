// The order the renderer draws in, shared with the hit tester: scenes in order, each tree depth first,
// parents before their children, children in order, inactive objects skipped with their subtree.
#pragma once

#include "engine/core/Engine.h"

namespace engine {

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

}  // namespace engine

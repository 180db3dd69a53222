// Where the keyboard's focus can go: the focusables a press would reach now, their reading order, and the nearest
// one in an arrow's direction.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Focusable.h"

namespace engine {

// A focusable that would take a press now, with its rectangle in window pixels (top-left corner and size).
struct FocusSpot {
    Component* component = nullptr;
    Focusable* focusable = nullptr;
    Rect screen;
};

// The order a reader takes rectangles in (window pixels, y down): rows from the top, each from the left. A rectangle
// whose centre lies within the height of a row's first rectangle is in that row. Indices into rects.
std::vector<std::size_t> readingOrder(const std::vector<Rect>& rects);
// The rectangle an arrow key leads to from `from`: the nearest whose centre lies beyond from's centre in the arrow's
// direction, a step across the direction counting twice a step along it; -1 when none lies that way.
int nearestInDirection(const std::vector<Rect>& rects, const Rect& from, Key arrow);

// Every live focusable of the loaded scenes that can take focus and that a press at its centre (inside the window)
// would reach, in reading order. With a scope (a panel over the screen), only those in its subtree and those of persistent objects
// (drawn over every scene) count.
std::vector<FocusSpot> reachableSpots(const Engine& engine, const SceneObject* scope = nullptr);
// The window rectangle of a focusable component while it counts as reachableSpots counts it, else nothing.
std::optional<Rect> reachableRect(const Engine& engine, const Component& component, const SceneObject* scope = nullptr);

}  // namespace engine

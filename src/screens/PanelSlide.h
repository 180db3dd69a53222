// Panel slides: the screens' full-screen panels move sideways in pairs, with the bounce ease-out.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/ScreenChanges.h"
#include "engine/runtime/Engine.h"

namespace panels {

inline constexpr float kSlideSeconds = 0.6f;

// One slide step of a screen: the width of its parent's rectangle (the canvas) as the window is now, so a window
// resized or turned between two slides slides by its new width; zero for a screen without such a parent.
float stepOf(const engine::SceneObject* screen);
// The height of a screen's parent's rectangle: the way down of a panel that leaves through the bottom.
float heightOf(const engine::SceneObject* screen);

// Tweens a panel's local position to target (or its local x alone) over kSlideSeconds with the bounce
// ease-out; done runs when that tween ends. Nothing happens for a missing panel.
void slide(engine::SceneObject* panel, engine::Vec3 target, std::function<void()> done = {});
void slideX(engine::SceneObject* panel, float x, std::function<void()> done = {});

// One panel's part of a slide: where it goes (its local x alone when xOnly) and the step run when it arrives.
struct Move {
    engine::SceneObject* panel = nullptr;
    engine::Vec3 target;
    std::function<void()> done;
    bool xOnly = false;
};
// A change of screens (ScreenChanges) that slides two panels at once and arrives at `arrives` when both tweens have
// ended; with reduced motion (PlayerSettings), a short fade instead, the panels put on their targets while the screen
// is dark, arriving when it has cleared. False, and nothing moves, while another change runs.
bool change(const std::string& what, ScreenChanges::Screen arrives, Move first, Move second);

// One panel's own move within a screen (the level menu's difficulty panel): tweened to a position (local, or world when
// inWorld) over seconds, or with reduced motion put there at once under a short fade; done runs when it has arrived.
// Nothing happens for a missing panel.
void movePanel(engine::SceneObject* panel, engine::Vec3 target, bool inWorld, float seconds, std::function<void()> done);

// A completion step that puts both panels exactly on their targets, whatever the bounce left.
std::function<void()> snap(engine::SceneObject* first, engine::Vec3 firstTarget, engine::SceneObject* second, engine::Vec3 secondTarget);

// The local position with x replaced (z set to 0): the targets of the slides keep a panel's own y.
engine::Vec3 atX(const engine::SceneObject* panel, float x);

}  // namespace panels

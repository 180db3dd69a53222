// What the two behaviours of the editor's test view share: the board holder they rebuild and the colours of the
// win light.
#pragma once

#include "engine/math/Vec.h"
#include "engine/runtime/SceneObject.h"

class tavrel;

inline constexpr engine::Color kPlayingColour{1, 1, 1, 1};     // white: the test board is being played
inline constexpr engine::Color kWonColour{1, 0.22f, 0.2f, 1};  // red: the test board is won

// The board-building behaviour of the scene object "tavrel", or none (with a log line).
tavrel* testBoard();
// Tints the picture (sprite) of an object; nothing when it has none.
void paint(engine::SceneObject& object, engine::Color colour);

// Where two recorded frames draw differently: the rectangles of the target whose pixels the change can touch, so a
// kept frame is brought up to date by redrawing only those.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"

namespace engine {

// The pixels a command can touch on a target of that size (rotation and the linear filter's fringe included),
// clipped to the target; the whole target for a clear.
SDL_Rect boundsOf(const DrawCommand& command, SDL_Rect target);

// The rectangles outside which the frame `now` has the same pixels as `before`: the commands the two lists do not share at their start and
// end, pairwise where their counts match. At most a few rectangles, overlapping ones merged; empty when the lists are the same.
std::vector<SDL_Rect> damagedRects(const DrawList& before, const DrawList& now, SDL_Rect target);

}  // namespace engine

// A row of star pictures (the win card's, a level button's): the first few lit, the others empty.
#pragma once

#include "engine/runtime/SceneObject.h"

namespace stars {

// Shows the first count children of row as lit stars and the others as empty ones.
void light(engine::SceneObject* row, int count);

}  // namespace stars

// A row of star pictures (the win card's, a level button's): the first few lit, the others empty.
#pragma once

#include "engine/core/GameObject.h"

namespace stars {

// Shows the first count children of row as lit stars and the others as empty ones.
void light(engine::GameObject* row, int count);

}  // namespace stars

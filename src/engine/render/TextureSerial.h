// A number for each texture made, never given twice in a run: recorded frames compare textures by it, so a texture
// made where a freed one stood (at the same address) never passes for the freed one, and making a texture changes
// nothing but the commands that draw it.
#pragma once

#include <cstdint>

#include <SDL.h>

namespace engine {

// Gives the texture the next number (none to a null texture) and returns it.
SDL_Texture* numbered(SDL_Texture* texture);
// The texture's number; 0 for a null texture or one never numbered.
std::uintptr_t serialOf(SDL_Texture* texture);

}  // namespace engine

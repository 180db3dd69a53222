// A number for each texture made, never given twice in a run: recorded frames compare textures by it, so a texture
// made where a freed one stood (at the same address) never passes for the freed one, and making a texture changes
// nothing but the commands that draw it. The number also says whether every pixel of the texture is opaque, which
// lets an opaque copy go without blending (several times cheaper on the software renderer).
#pragma once

#include <cstdint>

#include <SDL.h>

namespace engine {

// Gives the texture the next number (none to a null texture) and returns it.
SDL_Texture* numbered(SDL_Texture* texture, bool opaque = false);
// The texture's number; 0 for a null texture or one never numbered.
std::uintptr_t serialOf(SDL_Texture* texture);
// Whether it was numbered as opaque.
bool isOpaque(SDL_Texture* texture);
// Whether every pixel of a surface of 32 bits with an alpha channel is opaque.
bool everyPixelOpaque(const SDL_Surface& surface);

}  // namespace engine

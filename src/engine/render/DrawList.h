// The drawing calls of one frame, recorded so that a frame equal to the one on screen is not drawn again and a
// frame that differs is redrawn only where it differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace engine {

// One call on SDL's renderer. Textures are compared by their numbers (TextureSerial.h), never by address: a texture
// made where a freed one stood is another texture.
struct DrawCommand {
    enum class Kind { Clear, Fill, Copy };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    std::uintptr_t textureSerial = 0;
    SDL_Rect source{};    // of the texture; w == 0: all of it
    SDL_FRect dest{};     // pixels; the whole target for Clear
    SDL_Color color{};    // colour and alpha modulation (Copy), fill colour (Clear, Fill)
    bool blended = true;  // a copy blended over what is under it; false: its pixels replace those under it
    float degrees = 0;    // SDL's sense: clockwise on the screen
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    friend bool operator==(const DrawCommand&, const DrawCommand&);
};

struct DrawList {
    std::vector<DrawCommand> commands;

    // Issues commands [first, last) on the renderer's current target.
    void draw(SDL_Renderer* renderer, std::size_t first, std::size_t last) const;
    // Draws the part of the frame inside a rectangle of the current target (whose size is target), leaving the
    // pixels outside it as they were: the commands that reach into it, clipped, a clear as an opaque fill of it.
    void drawInside(SDL_Renderer* renderer, SDL_Rect rect, SDL_Rect target) const;
    // The first command whose pixels can show on a target of that size: 1 when the clear at the start is covered
    // by an opaque copy over all of the target (a backdrop), else 0.
    std::size_t firstShown(SDL_Rect target) const;
    // How many leading commands the two lists share.
    std::size_t commonPrefix(const DrawList& other) const;
    bool sameAs(const DrawList& other) const { return commands.size() == other.commands.size() && commonPrefix(other) == commands.size(); }
};

}  // namespace engine

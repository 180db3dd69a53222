// The leading part of a frame that has stopped changing (backdrop, board tray and cells, blocks nobody moves),
// drawn once into a texture and copied whole at the start of every frame that shares it.
#pragma once

#include <cstddef>

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlOwners.h"

namespace engine {

// Owns one target texture of one SDL renderer; must go before that renderer. When the renderer cannot draw
// into textures, frames are drawn whole.
class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws the frame into the renderer's current target: the cached layer when the frame begins with it, then
    // the rest. The leading commands the frame shares with the previous one become the cached layer first, when
    // there are more of them than the layer holds (they have held for two frames, so they are likely to hold on).
    void draw(const DrawList& frame, const DrawList& previous, Vec2 sizePx);
    // Forgets the layer (the texture's pixels may be lost: window resized, render targets reset).
    void invalidate() { layer_.commands.clear(); }
    // The number of commands the layer holds.
    std::size_t layered() const { return layer_.commands.size(); }
    // The layer textures made so far.
    int texturesMade() const { return made_; }

private:
    bool rebuild(const DrawList& frame, std::size_t commands, Vec2 sizePx);

    SDL_Renderer* renderer_;
    Texture texture_;
    Vec2 textureSize_;
    DrawList layer_;  // the commands drawn into the texture
    bool unsupported_ = false;
    int made_ = 0;
};

}  // namespace engine

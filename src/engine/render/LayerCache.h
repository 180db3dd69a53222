// The last frame drawn, kept: a new frame redraws only the rectangles where it draws differently from the kept one (a
// pulsing logo, a dragged block, a label that changed), so a screen where little moves costs little however much it
// shows. SDL's software renderer draws into the window's own memory, which keeps the last frame between presents;
// any other renderer's window does not, so the frame is kept in a target texture there and copied to the window.
#pragma once

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlOwners.h"

namespace engine {

// Owns one target texture of one SDL renderer; must go before that renderer. When the renderer cannot draw into
// textures, or a frame does not start with a clear, frames are drawn whole.
class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer);

    // Draws the frame into the renderer's current target.
    void draw(const DrawList& frame, Vec2 sizePx);
    // Forgets the kept frame (the texture's pixels may be lost: render targets reset): the next one is drawn whole.
    void invalidate() { kept_ = DrawList{}; }
    // Whether the window itself keeps the last frame (no texture, no copy).
    bool windowKeepsFrames() const { return windowKeeps_; }
    // The pixels the last frame drew anew (the whole window when it was drawn whole).
    long redrawnPixels() const { return redrawn_; }
    // The layer textures made so far.
    int texturesMade() const { return made_; }

private:
    bool ready(Vec2 sizePx);
    void update(const DrawList& frame, SDL_Rect target);
    void drawChanges(const DrawList& frame, SDL_Rect target);
    void drawWhole(const DrawList& frame, SDL_Rect target);

    SDL_Renderer* renderer_;
    Texture texture_;
    Vec2 textureSize_;
    DrawList kept_;  // the frame the window or the texture holds; empty when it holds none
    Vec2 keptSize_;
    bool windowKeeps_ = false;
    bool unsupported_ = false;
    int made_ = 0;
    long redrawn_ = 0;
};

}  // namespace engine

// Turned, tinted and faded copies drawn as plain ones. SDL's software renderer rotates a picture into a fresh
// surface at every draw of a turned (or mirrored) copy, and blends a copy tinted or faded by its colour in a loop
// several times slower than a plain blend: a few decorations leaning on a backdrop cost more to draw than the whole
// backdrop. Such a copy drawn the same for a few frames
// in a row (its position aside) is rotated, tinted and faded once into a texture of its own, which later
// frames copy plainly; one that keeps changing (a fade, a spin) is drawn as it is. Other renderers do all this for
// free: it does nothing there.
#pragma once

#include <compare>
#include <cstdint>
#include <map>

#include "engine/render/DrawList.h"
#include "engine/render/SdlOwners.h"

namespace engine {

// Owns its textures of one SDL renderer; must go before that renderer.
class CopyBakes {
public:
    explicit CopyBakes(SDL_Renderer* renderer);

    // Replaces each turned, mirrored, tinted or faded copy of the frame, drawn the same for its last few frames,
    // with a plain copy of its bake (made now when it has none); bakes not drawn in this frame or the last are freed.
    void apply(DrawList& frame);
    // The bakes made so far.
    int texturesMade() const { return made_; }

private:
    // What a bake is made from: all of a copy but where it stands.
    struct Key {
        std::uintptr_t texture;
        int sx, sy, sw, sh;
        float w, h, degrees, cx, cy;
        int flip;
        std::uint32_t color;
        auto operator<=>(const Key&) const = default;
    };
    struct Bake {
        Texture texture;
        SDL_FRect area;  // where its pixels go, from the copy's top left corner
        long lastFrame;
    };

    static Key keyOf(const DrawCommand& c);
    Bake* bakeFor(const DrawCommand& c);
    bool make(const DrawCommand& c, Bake& bake);

    SDL_Renderer* renderer_ = nullptr;  // null: not the software renderer
    std::map<Key, Bake> bakes_;
    struct Run {
        long first, last;  // the frames a copy not baked yet has been drawn in without a break
    };
    std::map<Key, Run> seen_;
    long frame_ = 0;
    int made_ = 0;
};

}  // namespace engine

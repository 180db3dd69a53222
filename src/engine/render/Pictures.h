// Textures of pictures, rasterized for the size they are drawn at and kept for reuse.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/SdlOwners.h"

namespace engine {

// Owns every picture texture of one SDL renderer; must go before that renderer.
// An SVG is rasterized as wide as it is drawn (stretched: as its larger stretch needs), to the nearest pixel,
// so it is copied pixel for pixel rather than stretched every frame. While the drawn size keeps changing (a scale tween), a cached texture
// between half and twice that width is drawn instead, and the exact one is made once the size has held for a few frames. A PNG is made into
// a texture once. A picture keeps a texture for every width it was drawn at in this frame or the last (however many
// those are); older ones are freed when the picture's next texture is made.
class Pictures {
public:
    explicit Pictures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A texture of the picture for drawing it whole at drawnPx pixels (a stretched SVG is rasterized sharp
    // enough for its larger stretch); nullptr when it is missing or broken.
    SDL_Texture* texture(const std::string& name, Vec2 drawnPx);
    // Starts a frame: sizes asked for in consecutive frames count as settled.
    void beginFrame() { ++frame_; }
    // Frees every picture texture (on low memory, or when the renderer lost them); each is made again when next drawn.
    void clear() { records_.clear(); }
    // The number of textures made so far (each rasterization counts).
    int texturesMade() const { return made_; }

private:
    struct Cached {
        int width;
        Texture texture;
        long lastUsed;
    };
    struct Wanted {
        long firstFrame, lastFrame;
    };
    struct Record {
        std::vector<Cached> textures;
        std::map<int, Wanted> wanted;  // widths asked for but not yet made
        bool broken = false;
    };

    SDL_Texture* make(Record& record, const std::string& name, int width);
    bool settled(Record& record, int width);

    SDL_Renderer* renderer_;
    std::map<std::string, Record, std::less<>> records_;
    long frame_ = 0;
    int made_ = 0;
};

}  // namespace engine

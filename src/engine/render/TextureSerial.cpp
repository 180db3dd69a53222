// Numbering textures in the order they are made, in each texture's user data: the number times two, plus one when
// the texture is opaque.
#include "engine/render/TextureSerial.h"

#include <atomic>
#include <cstddef>

namespace engine {

SDL_Texture* numbered(SDL_Texture* texture, bool opaque) {
    static std::atomic<std::uintptr_t> last{0};
    if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++last * 2 + (opaque ? 1 : 0)));
    return texture;
}

std::uintptr_t serialOf(SDL_Texture* texture) { return texture ? reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)) : 0; }

bool isOpaque(SDL_Texture* texture) { return (serialOf(texture) & 1) != 0; }

bool everyPixelOpaque(const SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    if (f.BytesPerPixel != 4) return false;  // not looked into
    if (f.Amask == 0) return true;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + std::ptrdiff_t(y) * surface.pitch);
        Uint32 all = f.Amask;
        for (int x = 0; x < surface.w; ++x) all &= row[x];
        if (all != f.Amask) return false;
    }
    return true;
}

}  // namespace engine

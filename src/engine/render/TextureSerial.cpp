// Numbering textures in the order they are made, in each texture's user data.
#include "engine/render/TextureSerial.h"

#include <atomic>

namespace engine {

SDL_Texture* numbered(SDL_Texture* texture) {
    static std::atomic<std::uintptr_t> last{0};
    if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++last));
    return texture;
}

std::uintptr_t serialOf(SDL_Texture* texture) { return texture ? reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)) : 0; }

}  // namespace engine

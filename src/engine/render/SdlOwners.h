// Owners of SDL, SDL_image and SDL_ttf handles: each frees its handle when it goes away.
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using Texture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using Surface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using Font = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace engine

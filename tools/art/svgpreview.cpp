// svgpreview: rasterizes one SVG with IMG_LoadSizedSVG_RW, the loader the game uses, and saves it as PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Prints the command line and returns the exit code for a usage error.
int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s IN.svg OUT.png WIDTH [HEIGHT]\n"
                 "  WIDTH, HEIGHT in pixels; the picture keeps its aspect ratio and fits inside them\n"
                 "  (0 or a missing HEIGHT: sized by WIDTH alone; WIDTH 0: by HEIGHT alone)\n",
                 self);
    return 2;
}

// Reads a non-negative pixel size; returns -1 when the text is not one.
int parseSize(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 16384) return -1;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) return usage(argv[0]);
    const int width = parseSize(argv[3]);
    const int height = argc == 5 ? parseSize(argv[4]) : 0;
    if (width < 0 || height < 0 || (width == 0 && height == 0)) return usage(argv[0]);

    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "svgpreview: cannot open %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(in, width, height);
    SDL_RWclose(in);
    if (surface == nullptr) {
        std::fprintf(stderr, "svgpreview: cannot render %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(surface, argv[2]);
    if (saved != 0)
        std::fprintf(stderr, "svgpreview: cannot write %s: %s\n", argv[2], IMG_GetError());
    else
        std::printf("%s %dx%d\n", argv[2], surface->w, surface->h);
    SDL_FreeSurface(surface);
    return saved == 0 ? 0 : 1;
}

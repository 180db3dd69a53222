// Fonts by asset name, one open font per file of the asset source, resized for each label that is rasterized.
#pragma once

#include <map>
#include <string>

#include "engine/render/SdlOwners.h"

namespace engine {

// The font that stands in for any font asset that is missing: the one the game ships.
inline constexpr const char* kBundledFont = "fonts/main";

// Keeps SDL_ttf up and owns the open fonts; fonts close before SDL_ttf shuts down.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font of an asset name, or the bundled font when that asset is missing (one log line per name);
    // nullptr when neither can be opened. Its size and outline are the last ones set on it.
    TTF_Font* find(const std::string& name);

private:
    // An open font and the file's bytes it reads from; the font closes first.
    struct OpenFont {
        std::string bytes;
        Font font;
    };

    TTF_Font* open(const std::string& file);

    bool ttfUp_ = false;
    std::map<std::string, TTF_Font*, std::less<>> byName_;  // nullptr: nothing to draw with
    std::map<std::string, OpenFont> byFile_;
};

}  // namespace engine

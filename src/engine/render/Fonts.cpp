// Opening fonts by asset name, with the system's sans-serif as the stand-in.
#include "engine/render/Fonts.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kOpenSize = 32;  // every label sets its own size before rendering

// The file of a font asset, else the stand-in's; empty when there is neither. Logs when it falls back.
std::string fontPath(const std::string& name) {
    if (auto path = assets::resolve(name, assets::Kind::Font)) return path->string();
    if (std::error_code ec; std::filesystem::is_regular_file(kFallbackFont, ec)) {
        log::warn("font \"" + name + "\" is missing; using " + kFallbackFont);
        return kFallbackFont;
    }
    log::warn("font \"" + name + "\" is missing and no stand-in font is installed; its labels are not drawn");
    return {};
}
}  // namespace

Fonts::Fonts() {
    ttfUp_ = TTF_Init() == 0;
    if (!ttfUp_) log::warn(std::string("text cannot be drawn: SDL_ttf did not start (") + TTF_GetError() + ")");
}

Fonts::~Fonts() {
    byPath_.clear();
    if (ttfUp_) TTF_Quit();
}

TTF_Font* Fonts::find(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    const std::string path = ttfUp_ ? fontPath(name) : std::string();
    TTF_Font* font = path.empty() ? nullptr : open(path);
    byName_.emplace(name, font);
    return font;
}

TTF_Font* Fonts::open(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second.get();
    Font font(TTF_OpenFont(path.c_str(), kOpenSize));
    if (!font) log::warn("font " + path + " cannot be opened (" + TTF_GetError() + "); its labels are not drawn");
    return byPath_.emplace(path, std::move(font)).first->second.get();
}

}  // namespace engine

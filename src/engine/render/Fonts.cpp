// Opening fonts by asset name from the asset source, with the game's bundled font standing in for a missing one.
#include "engine/render/Fonts.h"

#include <optional>

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
constexpr int kOpenSize = 32;  // every label sets its own size before rendering

// The source's file of a font asset, else the bundled font's; nothing when there is neither. Logs when it falls back.
std::optional<std::string> fontFile(const std::string& name) {
    if (auto file = assets::resolve(name, assets::Kind::Font)) return file;
    auto bundled = assets::resolve(kBundledFont, assets::Kind::Font);
    if (bundled)
        log::warn("font \"" + name + "\" is missing; using " + kBundledFont);
    else
        log::warn("font \"" + name + "\" is missing, and so is " + kBundledFont + "; its labels are not drawn");
    return bundled;
}
}  // namespace

Fonts::Fonts() {
    ttfUp_ = TTF_Init() == 0;
    if (!ttfUp_) log::warn(std::string("text cannot be drawn: SDL_ttf did not start (") + TTF_GetError() + ")");
}

Fonts::~Fonts() {
    byFile_.clear();
    if (ttfUp_) TTF_Quit();
}

TTF_Font* Fonts::find(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    const auto file = ttfUp_ ? fontFile(name) : std::nullopt;
    TTF_Font* font = file ? open(*file) : nullptr;
    byName_.emplace(name, font);
    return font;
}

TTF_Font* Fonts::open(const std::string& file) {
    if (auto it = byFile_.find(file); it != byFile_.end()) return it->second.font.get();
    // The font reads its file while it is open, seeking back and forth: from memory, since seeking back in a
    // deflated archive entry inflates it again from its start.
    OpenFont& opened = byFile_[file];
    opened.bytes = assets::read(file).value_or("");
    SDL_RWops* bytes = opened.bytes.empty() ? nullptr : SDL_RWFromConstMem(opened.bytes.data(), static_cast<int>(opened.bytes.size()));
    opened.font.reset(bytes ? TTF_OpenFontRW(bytes, 1, kOpenSize) : nullptr);
    if (!opened.font) log::warn("font " + assets::describe(file) + " cannot be opened (" + TTF_GetError() + "); its labels are not drawn");
    return opened.font.get();
}

}  // namespace engine

// Keeping the unchanged leading part of the frame in a target texture.
#include "engine/render/LayerCache.h"

#include <string>

#include "engine/runtime/Log.h"

namespace engine {
namespace {
// Fewer leading commands than this are drawn directly: the copy of a whole-window texture costs about as much.
constexpr std::size_t kMinLayered = 3;
}  // namespace

void LayerCache::draw(const DrawList& frame, const DrawList& previous, Vec2 sizePx) {
    std::size_t cached = layer_.commands.size();
    if (cached > 0 && (sizePx.x != textureSize_.x || sizePx.y != textureSize_.y || frame.commonPrefix(layer_) < cached)) cached = 0;
    const std::size_t stable = frame.commonPrefix(previous);
    const bool opaque = !frame.commands.empty() && frame.commands.front().kind == DrawCommand::Kind::Clear;
    if (!unsupported_ && opaque && stable >= kMinLayered && stable > cached) cached = rebuild(frame, stable, sizePx) ? stable : 0;
    if (cached == 0) layer_.commands.clear();
    if (cached > 0) SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
    frame.draw(renderer_, cached, frame.commands.size());
}

bool LayerCache::rebuild(const DrawList& frame, std::size_t commands, Vec2 sizePx) {
    if (!texture_ || sizePx.x != textureSize_.x || sizePx.y != textureSize_.y) {
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, static_cast<int>(sizePx.x),
                                         static_cast<int>(sizePx.y)));
        textureSize_ = sizePx;
        ++made_;
        if (!texture_) {
            log::warn(std::string("no layer texture (") + SDL_GetError() + "); frames are drawn whole");
            unsupported_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);  // the layer starts with a clear: opaque
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        log::warn(std::string("the layer texture cannot be drawn into (") + SDL_GetError() + "); frames are drawn whole");
        unsupported_ = true;
        return false;
    }
    frame.draw(renderer_, 0, commands);
    SDL_SetRenderTarget(renderer_, target);
    layer_.commands.assign(frame.commands.begin(), frame.commands.begin() + static_cast<std::ptrdiff_t>(commands));
    layer_.textures = frame.textures;
    return true;
}

}  // namespace engine

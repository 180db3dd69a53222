// Picture textures: choosing a cached rasterization or making one at the drawn size.
#include "engine/render/Pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PictureFiles.h"
#include "engine/render/RasterCache.h"
#include "engine/render/TextureSerial.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
constexpr int kMaxWidth = 4096;    // the largest texture we ask a renderer for
constexpr long kSettleFrames = 3;  // frames a new width must hold before it is rasterized

// The width an SVG drawn widthPx wide is rasterized at: its drawn width in whole pixels.
int rasterWidth(float widthPx) { return std::clamp(static_cast<int>(std::lround(widthPx)), 1, kMaxWidth); }
}  // namespace

SDL_Texture* Pictures::texture(const std::string& name, Vec2 drawnPx) {
    if (!renderer_) return nullptr;
    const PictureFile* file = findPicture(name);
    if (!file) return nullptr;
    auto it = records_.find(name);
    if (it == records_.end()) it = records_.emplace(name, Record{}).first;
    Record& record = it->second;
    if (record.broken) return nullptr;
    if (!file->svg) return record.textures.empty() ? make(record, name, 0) : record.textures.front().texture.get();

    const int want = rasterWidth(file->size.x * std::max(drawnPx.x / file->size.x, drawnPx.y / file->size.y));
    // The closest stand-in; a smaller one counts four times its distance, as enlarging blurs.
    auto cost = [want](int w) { return w >= want ? w - want : (want - w) * 4; };
    Cached* near = nullptr;
    for (auto& c : record.textures) {
        if (c.width == want) {
            c.lastUsed = frame_;
            return c.texture.get();
        }
        if (c.width * 2 >= want && c.width <= want * 2 && (!near || cost(c.width) < cost(near->width))) near = &c;
    }
    const bool steady = settled(record, want);
    if (near && !steady) {
        near->lastUsed = frame_;
        return near->texture.get();
    }
    // A size still changing with no stand-in yet: a raster kept on disk up to twice as wide serves, read instead of
    // rasterized, until the size holds.
    if (!steady)
        if (const auto kept = RasterCache::keptWidthNear(*file, want)) return make(record, name, *kept);
    return make(record, name, want);
}

bool Pictures::settled(Record& record, int width) {
    auto [it, fresh] = record.wanted.try_emplace(width, Wanted{frame_, frame_});
    if (!fresh && it->second.lastFrame < frame_ - 1) it->second.firstFrame = frame_;
    it->second.lastFrame = frame_;
    std::erase_if(record.wanted, [&](const auto& w) { return w.second.lastFrame < frame_ - 1; });
    return frame_ - it->second.firstFrame >= kSettleFrames;
}

SDL_Texture* Pictures::make(Record& record, const std::string& name, int width) {
    const Raster pixels = RasterCache::load(*findPicture(name), width);
    Texture texture(pixels ? numbered(SDL_CreateTextureFromSurface(renderer_, pixels.get()), everyPixelOpaque(*pixels.get())) : nullptr);
    if (!texture) {
        log::warn("picture \"" + name + "\" could not be drawn (" + SDL_GetError() + "); it is not drawn");
        record.broken = true;
        return nullptr;
    }
    ++made_;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    record.wanted.erase(width);
    // Only rasters drawn neither in this frame nor in the last go: a picture keeps one for every width it is drawn at
    // (a button drawn at many sizes included), so a still screen never makes one again, and a texture this frame's
    // draw list already holds is never freed under it.
    std::erase_if(record.textures, [this](const Cached& c) { return c.lastUsed < frame_ - 1; });
    record.textures.push_back({width, std::move(texture), frame_});
    return record.textures.back().texture.get();
}

}  // namespace engine

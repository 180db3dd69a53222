// Issuing and comparing recorded drawing calls.
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Damage.h"

namespace engine {
namespace {
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Compared exactly, with no tolerance: a destination moved by a fraction of a pixel counts as a
// change, and a coordinate that is NaN makes a command differ even from its own copy.
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Blend mode, draw colour and texture modulation stay set on the renderer and the texture from one
// call to the next, so each case sets the ones it depends on first. Two commands may share a
// texture with different colours, and without this the second would be drawn with the first one's
// tint.
void issue(SDL_Renderer* renderer, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
            SDL_RenderClear(renderer);
            break;
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.dest);
            break;
        case DrawCommand::Kind::Copy: {
            SDL_SetTextureBlendMode(c.texture, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            const SDL_Rect* source = c.source.w > 0 ? &c.source : nullptr;
            if (c.degrees == 0 && c.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer, c.texture, source, &c.dest);  // the renderers' plain (fast) path
            } else {
                SDL_RenderCopyExF(renderer, c.texture, source, &c.dest, c.degrees, &c.centre, c.flip);
            }
            break;
        }
    }
}
}  // namespace

// commonPrefix, and through it sameAs, rests on this comparison, so a new field that affects the
// pixels has to be compared here too, or a frame that differs only in it would pass for the same.
bool operator==(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.textureSerial == b.textureSerial && same(a.source, b.source) && same(a.dest, b.dest) &&
           same(a.color, b.color) && a.blended == b.blended && a.degrees == b.degrees && a.centre.x == b.centre.x &&
           a.centre.y == b.centre.y && a.flip == b.flip;
}

// A last beyond the end of the list is cut to its size; first equal to or past last draws nothing.
void DrawList::draw(SDL_Renderer* renderer, std::size_t first, std::size_t last) const {
    for (std::size_t i = first; i < last && i < commands.size(); ++i) issue(renderer, commands[i]);
}

// On an 800 x 600 target, an unblended second command with dest {-10, 0, 820, 600} ends at x 810
// and y 600, so it covers the target and the result is 1. With a width of 805 it would end at 795,
// leave a strip of the clear visible, and give 0.
std::size_t DrawList::firstShown(SDL_Rect target) const {
    if (commands.size() < 2 || commands[0].kind != DrawCommand::Kind::Clear) return 0;
    const DrawCommand& c = commands[1];
    // A mirrored copy still qualifies, since a flip fills the same rectangle; a turned or blended
    // one could let the clear show through.
    const bool covers = c.kind == DrawCommand::Kind::Copy && !c.blended && c.degrees == 0 && c.dest.x <= 0 && c.dest.y <= 0 &&
                        c.dest.x + c.dest.w >= float(target.w) && c.dest.y + c.dest.h >= float(target.h);
    return covers ? 1 : 0;
}

void DrawList::drawInside(SDL_Renderer* renderer, SDL_Rect rect, SDL_Rect target) const {
    SDL_RenderSetClipRect(renderer, &rect);
    for (std::size_t i = firstShown(target); i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::Clear) {  // SDL's clear ignores the clip rectangle
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
            SDL_RenderFillRect(renderer, &rect);
            continue;
        }
        // Skipping keeps the list order of the commands that remain, so overlaps inside the
        // rectangle stack as they do in a whole frame.
        const SDL_Rect reach = boundsOf(c, target);
        if (SDL_HasIntersection(&reach, &rect)) issue(renderer, c);
    }
    // The clip is renderer state: left set, it would cut off whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Stops at the end of the shorter list: A, B, C against A, B gives 2, which is why sameAs compares
// the sizes as well.
std::size_t DrawList::commonPrefix(const DrawList& other) const {
    const auto [mine, theirs] = std::mismatch(commands.begin(), commands.end(), other.commands.begin(), other.commands.end());
    return static_cast<std::size_t>(mine - commands.begin());
}

}  // namespace engine

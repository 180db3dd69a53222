// Textures of text labels, rendered with SDL_ttf at their on-screen pixel size and kept until they change.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Vec.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlOwners.h"
#include "engine/runtime/Object.h"

namespace engine {

// What a label's pixels depend on: its glyphs and their colours. A control's pressed or disabled tint and a fade are
// not part of it; they tint and fade the texture when it is drawn.
struct TextStyle {
    std::string text;        // UTF-8; line feeds start new lines
    std::string font;        // font asset name
    int px = 0;              // font size in pixels
    int wrapPx = 0;          // line width in pixels; 0 wraps only at line feeds
    int align = 0;           // TTF_WRAPPED_ALIGN_LEFT, _CENTER or _RIGHT: how lines sit against each other
    int outlinePx = 0;       // 0: no outline
    Color fill{1, 1, 1, 1};  // the glyphs' colour (its alpha is not used: the glyphs are opaque)
    Color outline{};         // the outline's colour, under the glyphs
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A label's rendered text: the glyphs in their colour over their outline (outlinePx wider each way) when it has one,
// in one texture.
struct TextTexture {
    Texture texture;
    int px = 0;      // the font size it was rendered at
    Vec2 size;       // of the glyphs, in pixels
    Vec2 drawnSize;  // of the texture, in pixels: the glyphs and their outline
};

// Owns the label textures of one SDL renderer; must go before that renderer.
class TextTextures {
public:
    explicit TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture of a label (an engine object, for its identity and life) in that style; rendered again only
    // when the style changes. While only its pixel size keeps changing (a scale tween), the label's texture stands in
    // (drawn stretched by the caller) as long as it was rendered at half to twice that size; the exact size is rendered
    // once it has held for a few frames. nullptr when there is nothing to draw (empty text, no font, a failed render).
    const TextTexture* get(const Object& label, const TextStyle& style);
    // The size in pixels the text of a style takes (its outline's, when it has one), measured without keeping a texture;
    // zero when nothing can be drawn.
    Vec2 measure(const TextStyle& style);
    // Starts a frame: forgets the textures of labels that no longer exist.
    void beginFrame();
    // Frees every label texture (on low memory, or when the renderer lost them); each is rendered again when next drawn.
    void clear() { entries_.clear(); }
    // The number of label renders so far.
    int rendered() const { return rendered_; }

private:
    struct Entry {
        std::weak_ptr<char> life;
        TextStyle style;  // of the texture
        TextTexture texture;
        bool drawable = false;
        TextStyle asked;  // the style last asked for, since the frame askedSince
        long askedSince = 0;
    };
    static bool standsIn(const Entry& entry, const TextStyle& style);
    bool settled(Entry& entry, const TextStyle& style) const;
    bool render(const TextStyle& style, TextTexture& out);
    static bool fail(const TextStyle& style);
    Surface renderSurface(TTF_Font* font, const TextStyle& style, int outlinePx, Color color = {1, 1, 1, 1});

    SDL_Renderer* renderer_;
    Fonts fonts_;
    std::unordered_map<const Object*, Entry> entries_;
    int rendered_ = 0;
    long frame_ = 0;
};

}  // namespace engine

// Text labels: UTF-8 text in a font and size, aligned and wrapped inside the object's rectangle.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UiVisual.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Alignments of scene-file names ("left", "center", "right"; "top", "middle", "bottom").
std::optional<TextAlign> textAlignNamed(std::string_view name);
std::optional<TextVAlign> textVAlignNamed(std::string_view name);

class TextTextures;

// The factor every label's font size is drawn at, for all labels of the process (1: as the labels set it; a larger
// text setting raises it). A label takes the largest size up to that factor whose text still fits its rectangle, and
// never less than its own size. Factors below 1 are taken as 1.
void setTextScale(float factor);
float textScale();

// Rasterized at its size on screen (size * pixels per canvas unit * world scale) and kept until the text,
// the font, the pixel size or the rectangle's width change; colours only tint the kept texture.
class Text : public ComponentOf<Text, UiVisual> {
public:
    static constexpr const char* kTypeName = "Text";

    Text() { takesHits = false; }

    std::string text;                 // UTF-8; line feeds start new lines
    std::string font = "fonts/main";  // font asset name
    float size = 40;                  // font size in canvas units
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;              // break lines at the rectangle's width
    std::optional<Color> outline;  // an outline of this colour around the glyphs, for legibility

    void draw(DrawContext& context) const override;
    // Where the glyphs were last drawn, in window pixels (beside or beyond the rectangle when the text does not
    // fit it); nothing before the first draw.
    std::optional<Rect> lastDrawn() const { return lastDrawn_; }
    // The factor its size is drawn at under textScale() (1 up to textScale()), measured once for each text, size and
    // rectangle.
    float enlargement(TextTextures& texts) const;

private:
    mutable std::optional<Rect> lastDrawn_;
    // The outline's thickness at a font size in pixels; 0 without an outline.
    int outlinePx(int px) const;
    // The last enlargement measured and what it was measured for.
    struct Fit {
        std::string text, font;
        float size = 0, scale = 0;
        Vec2 box;
        bool wrap = false;
        float factor = 1;
        bool operator==(const Fit& o) const {
            return text == o.text && font == o.font && size == o.size && scale == o.scale && box == o.box && wrap == o.wrap;
        }
    };
    mutable Fit fit_;
};

}  // namespace engine

// Every label shown on the screens fits its rectangle in every language at every window shape: no text runs over
// the control it labels or is cut by it.
#include <array>

#include "GameHarness.h"
#include "engine/ui/Text.h"

namespace {
struct Size {
    int w, h;
};
constexpr std::array<Size, 6> kSizes{{{540, 960}, {1080, 2400}, {768, 1024}, {1280, 720}, {1920, 1080}, {1024, 768}}};
constexpr std::array<const char*, 6> kLanguages{"en", "es", "fr", "de", "pt", "it"};
constexpr std::array<const char*, 4> kScenes{"MainMenu", "LevelMenu", "Game", "Editor"};
constexpr float kSlackPx = 1.5f;  // glyph boxes rounded to whole pixels

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlackPx && inner.y >= outer.y - kSlackPx && inner.x + inner.w <= outer.x + outer.w + kSlackPx &&
           inner.y + inner.h <= outer.y + outer.h + kSlackPx;
}
}  // namespace

using LabelFit = GameHarness;

TEST_F(LabelFit, EveryShownLabelFitsItsRectangleInEveryLanguageAtEveryShape) {
    for (const Size& s : kSizes)
        for (const char* language : kLanguages) {
            freshRun(s.w, s.h);
            run().progress.keepLanguage(language);
            for (const char* scene : kScenes) {
                load(scene);
                std::vector<engine::Text*> labels;
                for (const auto& root : eng->scenes().back()->roots()) root->collectInSubtree(labels, false);
                for (const engine::Text* label : labels) {
                    const auto drawn = label->lastDrawn();
                    if (!drawn || label->text.empty() || !label->sceneObject()->activeInTree()) continue;
                    const engine::Rect box = screenRect(label->sceneObject());
                    EXPECT_TRUE(within(*drawn, box)) << s.w << "x" << s.h << " " << language << " " << scene << ": "
                                                     << label->sceneObject()->name << " \"" << label->text << "\" is "
                                                     << drawn->w << "x" << drawn->h << " px in " << box.w << "x" << box.h;
                }
            }
        }
}

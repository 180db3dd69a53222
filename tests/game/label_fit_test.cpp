// Every label shown on the screens fits its rectangle in every language at every window shape: no text runs over
// the control it labels or is cut by it.
#include <array>

#include "GameHarness.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "puzzle/record.h"
#include "puzzle/solver.h"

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

class LabelFit : public GameHarness {
protected:
    // Draws the frame and checks every label under `under` that it drew.
    void expectLabelsFit(engine::SceneObject* under, const std::string& where) {
        renderer->render(true);
        std::vector<engine::Text*> labels;
        under->collectInSubtree(labels, false);
        for (const engine::Text* label : labels) {
            const auto drawn = label->lastDrawn();
            if (!drawn || label->text.empty() || !label->sceneObject()->activeInTree()) continue;
            const engine::Rect box = screenRect(label->sceneObject());
            EXPECT_TRUE(within(*drawn, box)) << where << ": " << label->sceneObject()->name << " \"" << label->text << "\" is " << drawn->w
                                             << "x" << drawn->h << " px in " << box.w << "x" << box.h;
        }
    }
    // Opens a panel through its own behaviour, checks its labels once it stands, and closes it the same way.
    void expectPanelFits(const std::string& panel, const std::string& type, const std::string& open, const std::string& close,
                         const std::string& where) {
        engine::SceneObject* o = eng->find(panel);
        for (const char* screen : {"all_mainMenu", "all_game"})  // parked panels are inactive: found through their screen
            if (engine::SceneObject* parent = eng->find(screen); !o && parent) o = parent->findChild(panel);
        ASSERT_NE(o, nullptr) << panel;
        engine::Registry::instance().call(o, type, open, nullptr);
        frames(45);  // the panels' slides and pops take at most 0.6 s
        expectLabelsFit(o, where + " " + panel);
        engine::Registry::instance().call(o, type, close, nullptr);
        frames(45);  // the panels' slides and pops take at most 0.6 s
    }
    // A fresh run at each window size in each language, the check given the pair's name ("768x1024 fr").
    template <class Check>
    void forEveryShapeAndLanguage(Check check) {
        for (const Size& s : kSizes)
            for (const char* language : kLanguages) {
                freshRun(s.w, s.h);
                run().progress.keepLanguage(language);
                check(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + language);
            }
    }
    // Plays easy level 1 by its shortest solution and lets the win card come up.
    void winEasyLevelOne() {
        const auto board = puzzle::parseRecord(catalogueLine(0, 0));
        for (const puzzle::Move& m : puzzle::solve(*board).path) {
            const bool vertical = board->blocks[m.block].h > board->blocks[m.block].w;
            drag(blocks()[m.block], vertical ? 0 : float(m.to - m.from), vertical ? float(m.to - m.from) : 0, 6);
        }
        frames(150);
    }
};

TEST_F(LabelFit, EveryShownLabelFitsItsRectangleInEveryLanguageAtEveryShape) {
    forEveryShapeAndLanguage([this](const std::string& shape) {
        for (const char* scene : kScenes) {
            load(scene);
            for (const auto& root : eng->scenes().back()->roots()) expectLabelsFit(root.get(), shape + " " + scene);
        }
    });
}

TEST_F(LabelFit, EveryPanelsLabelsFitInEveryLanguageAtEveryShape) {
    forEveryShapeAndLanguage([this](const std::string& shape) {
        load("MainMenu");
        expectPanelFits("dailyPanel", "DailyPanel", "open", "close", shape);
        expectPanelFits("codePanel", "CodePanel", "open", "close", shape);
        expectPanelFits("statsPanel", "StatsPanel", "open", "close", shape);
        expectPanelFits("languagePanel", "LanguagePanel", "open", "close", shape);
        expectPanelFits("settingsPanel", "SettingsPanel", "open", "close", shape);
        startOn(0, 0);
        expectPanelFits("tipPanel", "TipPanel", "showTipPanel", "noHandler", shape);
        winEasyLevelOne();
        engine::SceneObject* card = eng->find("panelWin");
        ASSERT_NE(card, nullptr) << shape << ": no win card";
        expectLabelsFit(card, shape + " win card");
    });
}

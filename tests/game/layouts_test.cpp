// The screens at every window shape: the board's share of the window, controls clear of the board, of each other
// and of the banner's band, inside the window; and a window resized while the game runs laid out as one opened so.
#include <SDL.h>

#include "GameHarness.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "sdk/Ads.h"

namespace {
struct Shape {
    int w, h;
    float boardHeightShare, frameWidthShare;  // the least share of the window's height (cells) and width (framed board)
};
const Shape kShapes[] = {{540, 960, 0.40f, 0.80f},  {1080, 2400, 0.3f, 0.80f},  {768, 1024, 0.55f, 0.85f},
                         {1280, 720, 0.70f, 0.40f}, {1920, 1080, 0.70f, 0.40f}, {1024, 768, 0.70f, 0.50f}};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.5f;  // touching edges are no overlap
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}
bool inside(const engine::Rect& r, float w, float h) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f;
}
std::string text(const engine::Rect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + ", " +
           std::to_string(int(r.h)) + "]";
}
}  // namespace

class Layouts : public GameHarness {
protected:
    // The pressable controls of a screen in view, outside its parked panels.
    std::vector<engine::SceneObject*> controlsOf(const std::string& screen) const {
        std::vector<engine::Button*> buttons;
        eng->find(screen)->collectInSubtree(buttons, true);
        std::vector<engine::SceneObject*> out;
        for (engine::Button* b : buttons)
            if (b->sceneObject()->activeInTree()) out.push_back(b->sceneObject());
        return out;
    }
    // The stand-in banner's band at the foot of the window: kBannerHeight on the default canvas.
    float bannerPx(const Shape& s) const {
        return sdk::kBannerHeight * engine::canvasScale(engine::Canvas::kDefaultReference, {float(s.w), float(s.h)});
    }
    void expectClearAndInside(const std::vector<engine::SceneObject*>& controls, const Shape& s, const std::string& where) {
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::Rect a = screenRect(controls[i]);
            EXPECT_TRUE(inside(a, float(s.w), float(s.h) - bannerPx(s))) << where << ": " << controls[i]->name << " " << text(a);
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(a, screenRect(controls[j]))) << where << ": " << controls[i]->name << " over " << controls[j]->name;
        }
    }
};

TEST_F(Layouts, TheBoardFillsEachShapeAndNoControlStandsOnItOnAnotherOrOnTheBanner) {
    for (const Shape& s : kShapes) {
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h);
        freshRun(s.w, s.h);
        load("Game");
        const engine::Rect cells = screenRect(eng->find("chessboard")), frame = screenRect(eng->find("boardFrame"));
        EXPECT_GE(cells.h / float(s.h), s.boardHeightShare) << where << ": cells " << text(cells);
        EXPECT_GE(frame.w / float(s.w), s.frameWidthShare) << where << ": framed board " << text(frame);
        EXPECT_TRUE(inside(frame, float(s.w), float(s.h) - bannerPx(s))) << where << ": framed board " << text(frame);
        const auto controls = controlsOf("all_game");
        for (engine::SceneObject* c : controls) EXPECT_FALSE(overlap(screenRect(c), frame)) << where << ": " << c->name << " on the board";
        expectClearAndInside(controls, s, where + " game");
        load("MainMenu");
        expectClearAndInside(controlsOf("all_mainMenu"), s, where + " main menu");
    }
}

TEST_F(Layouts, AWindowResizedDuringPlayIsLaidOutAsOneOpenedAtThatSize) {
    freshRun(1280, 720);
    load("Game");
    const engine::Rect opened = screenRect(eng->find("chessboard")), undo = screenRect(eng->find("btnUndo"));
    freshRun(540, 960);
    load("Game");
    window->resize({1280, 720});
    frames(2);
    renderer->render();
    const engine::Rect resized = screenRect(eng->find("chessboard")), undoResized = screenRect(eng->find("btnUndo"));
    EXPECT_EQ(text(resized), text(opened));
    EXPECT_EQ(text(undoResized), text(undo));
}

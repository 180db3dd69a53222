// The screens standing still: every picture keeps a raster for each width it is drawn at, so an idle screen draws from
// what it has; over a minute of frames an idle main menu, level list and game screen make no texture and open no file.
#include <functional>

#include "GameHarness.h"
#include "engine/files/OpenCount.h"
#include "engine/render/Pictures.h"
#include "engine/render/RasterCache.h"

class IdlePictures : public GameHarness {
protected:
    // Draws n frames whether or not they changed, as a display asked to redraw would; the rasterizations made.
    int rasterizationsOver(int n) {
        const int before = renderer->pictures().texturesMade();
        for (int i = 0; i < n; ++i) {
            frames(1);
            renderer->render(true);
        }
        return renderer->pictures().texturesMade() - before;
    }
    // Runs n frames as the main loop does (drawn and presented when they change), every sixtieth one drawn whether
    // or not it changed, as a window that was covered and shown again asks.
    void mainLoopFrames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->beginFrame(kDt);
            if (renderer->render(i % 60 == 0)) window->present();
            eng->endFrame();
        }
    }
};

TEST_F(IdlePictures, TheMainMenuStandingStillIsDrawnWithoutRasterizingAgain) {
    load("Boot");
    for (int i = 0; i < 100; ++i) {  // the boot scene hands over, then the menu fades in from black
        frames(1);
        renderer->render(true);
    }
    ASSERT_EQ(eng->currentSceneName(), "MainMenu");
    rasterizationsOver(10);  // sizes the fade left unsettled are made once
    EXPECT_EQ(rasterizationsOver(120), 0);
}

TEST_F(IdlePictures, AMinuteOfAnIdleScreenMakesNoTextureAndOpensNoFile) {
    const struct {
        const char* screen;
        std::function<void()> open;
    } screens[] = {
        {"the main menu", [&] { load("Boot"); }},
        {"the level list", [&] { load("LevelMenu"); }},
        {"the game screen", [&] { startOn(0, 0); }},
    };
    engine::RasterCache::setFolder(dir / "raster-cache");  // as the game keeps it: a raster made again would read it
    for (const auto& s : screens) {
        freshRun();
        s.open();
        mainLoopFrames(300);  // it opens, fades in and settles; its pictures are made
        const long textures = renderer->texturesMade(), opened = engine::files::openedSoFar();
        mainLoopFrames(60 * 60);
        EXPECT_EQ(renderer->texturesMade() - textures, 0) << s.screen;
        EXPECT_EQ(engine::files::openedSoFar() - opened, 0) << s.screen;
    }
    engine::RasterCache::setFolder({});
}

// The picture store while the screen stands still: every picture keeps a raster for each width it is drawn at, so an
// idle screen draws from what it has and nothing is rasterized again.
#include "GameHarness.h"
#include "engine/render/Pictures.h"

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

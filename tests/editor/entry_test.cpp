// The way into the editor from a normal start: five quick taps on the main menu's logo; the back key leads out.
#include "GameHarness.h"
#include "editor/LevelEditor.h"

class EditorEntryTaps : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        load("tavrel/GameLevel/MainMenu");
        frames(120);  // the menu's fade in from black is over
    }
    void tapLogo(int times) {
        for (int i = 0; i < times; ++i) press("logo");
    }
};

TEST_F(EditorEntryTaps, FiveQuickTapsOnTheLogoOpenTheEditorAndTheBackKeyLeadsBack) {
    tapLogo(4);
    EXPECT_EQ(eng->currentSceneName(), "MainMenu");
    tapLogo(1);
    frames(1);
    ASSERT_EQ(eng->currentSceneName(), "Editor");
    ASSERT_NE(eng->find("Canvas")->get<LevelEditor>(), nullptr);
    eng->input().key(engine::Key::Back);
    frames(2);
    EXPECT_EQ(eng->currentSceneName(), "MainMenu");
}

TEST_F(EditorEntryTaps, TapsSpreadOverMoreThanThreeSecondsDoNot) {
    tapLogo(4);
    frames(200);  // more than three seconds
    tapLogo(1);
    frames(1);
    EXPECT_EQ(eng->currentSceneName(), "MainMenu");
}

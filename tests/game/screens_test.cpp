// The game screen's navigation: a fade to black, then the scene switch; a second fade meanwhile is ignored.
#include "GameHarness.h"
#include "engine/ui/Image.h"
#include "screens/MainScript.h"

using Screens = GameHarness;

TEST_F(Screens, HomeFadesToBlackThenSwitchesAndASecondRequestDuringTheFadeIsIgnored) {
    load("Game");
    auto* screen = eng->find("gameRoot")->get<MainScript>();
    engine::SceneObject* home = eng->find("btnMain");
    engine::SceneObject* levels = eng->find("btnMenu");
    screen->buttonHandler(home);
    engine::SceneObject* mask = eng->find("mask");
    ASSERT_NE(mask, nullptr);
    frames(30);
    EXPECT_GT(mask->get<engine::Image>()->color.a, 0.5f);
    screen->buttonHandler(levels);  // the fade under way keeps its target
    EXPECT_EQ(eng->currentSceneName(), "Game");
    frames(35);
    EXPECT_EQ(eng->currentSceneName(), "MainMenu");
}

// Start-up loading of the saved progress and settings.
#include "CoreFixture.h"

using Progress = CoreFixture;

TEST_F(Progress, FirstLaunchOnAnEmptyStoreGivesDefaults) {
    GameManager::getInstance().init();
    auto& g = game();
    ASSERT_EQ(g.levelStates.size(), 5u);
    for (const auto& d : g.levelStates) EXPECT_EQ(d, std::vector<int>(60, 0));
    EXPECT_EQ(g.levelPass, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(g.bestScore, 0);
    EXPECT_EQ(g.isSoundOn, 0);
    EXPECT_EQ(g.isSfxOn, 0);
    EXPECT_EQ(g.tipRemain, 3);
    EXPECT_TRUE(engine::log::contains("bestScore is:0"));
    EXPECT_TRUE(GameManager::inited);
}

TEST_F(Progress, StoredValuesAreUsedAsTheyAreAndOnlyOnesCount) {
    struct Stored {
        std::string key;
        int value;
    };
    for (const Stored& s : std::vector<Stored>{{"tavrel_2_5", 1},
                                               {"tavrel_0_0", 1},
                                               {"tavrel_1_3", 2},
                                               {"tavrel_4_59", -1},
                                               {"tavrel_0_60", 1},
                                               {"tavrel_5_0", 1},  // never read: outside the catalogue
                                               {"levelPassed1", 7},
                                               {"levelPassed4", 99},
                                               {"sound", 1},
                                               {"sfx", 5},
                                               {"tipRemain", -4}})
        prefs().writeInt(s.key, s.value);
    GameManager::getInstance().init();
    auto& g = game();
    EXPECT_EQ(g.levelStates[2][5], 1);
    EXPECT_EQ(g.levelStates[0][0], 1);
    EXPECT_EQ(g.levelStates[1][3], 2);
    EXPECT_EQ(g.levelStates[4][59], -1);
    EXPECT_EQ(g.levelStates[0].size(), 60u);
    EXPECT_EQ(g.bestScore, 2);
    EXPECT_TRUE(engine::log::contains("bestScore is:2"));
    EXPECT_EQ(g.levelPass, (std::vector<int>{0, 7, 0, 0, 99}));
    EXPECT_EQ(g.isSoundOn, 1);
    EXPECT_EQ(g.isSfxOn, 5);
    EXPECT_EQ(g.tipRemain, -4);
}

TEST_F(Progress, SecondInitInTheSameRunChangesNothing) {
    GameManager::getInstance().init();
    prefs().writeInt("tavrel_0_0", 1);
    prefs().writeInt("tipRemain", 9);
    engine::log::clear();
    GameManager::getInstance().init();
    EXPECT_EQ(game().levelStates[0][0], 0);
    EXPECT_EQ(game().tipRemain, 3);
    EXPECT_FALSE(engine::log::contains("bestScore is:"));
}

TEST_F(Progress, SingletonsAreCreatedOnceAndMusicIsLookedUpAtCreationOnly) {
    EXPECT_EQ(&GameData::getInstance(), &GameData::getInstance());
    EXPECT_EQ(&TavrelData::getInstance(), &TavrelData::getInstance());
    EXPECT_FALSE(GameManager::getInstance().music);  // no "music" yet
    engine.create("music");
    EXPECT_FALSE(GameManager::getInstance().music);
    GameManager::destroyInstance();
    EXPECT_EQ(GameManager::getInstance().music.get(), engine.find("music"));
}

TEST_F(Progress, ProgressSurvivesReopeningTheStore) {
    prefs().writeInt("tavrel_3_7", 1);
    prefs().writeInt("levelPassed3", 8);
    engine::PrefStore::instance().open(dir / "prefs.sqlite");  // a new run
    GameManager::getInstance().init();
    EXPECT_EQ(game().levelStates[3][7], 1);
    EXPECT_EQ(game().levelPass[3], 8);
    EXPECT_EQ(game().bestScore, 1);
}

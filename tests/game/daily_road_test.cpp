// The boards the main menu opens, as a player reaches them: today's daily board (a double tap on play, a back key
// during the slide, the win and the streak on the menu), a code typed into the code panel, and the level list's
// further boards.
#include <chrono>
#include <thread>

#include "RoadHarness.h"

#include "core/GameRun.h"
#include "engine/ui/TextField.h"
#include "puzzle/share_code.h"

using Screen = ScreenChanges::Screen;

class OtherBoards : public InstantRoad {
protected:
    // The main menu with the daily panel open, today being the list's first date.
    void openDailyPanel() {
        boot();
        const ShippedBoards::Found first = run().shipped.dailyOn(*dates::parse(kFirstDate));
        ASSERT_TRUE(first.board) << first.refusal;
        run().today = *dates::parse(kFirstDate);
        press("btnDaily");
        frames(2);
        ASSERT_NE(eng->find("btnDailyPlay"), nullptr);
    }
    bool dailyCheckShown() const { return eng->find("dailyCheck") != nullptr; }
    static constexpr const char* kFirstDate = "2026-01-01";
};

TEST_F(OtherBoards, TodaysBoardOpensOnceIsWonAndTheMenuShowsItSolved) {
    openDailyPanel();
    EXPECT_FALSE(dailyCheckShown());
    doubleTap("btnDailyPlay");
    frames(kSlideFrames + 5);
    EXPECT_EQ(run().changes.shown(), Screen::Game);
    EXPECT_EQ(containers(), 1);
    const PlayedBoard played = run().played();
    ASSERT_EQ(played.kind, BoardKind::Daily);
    EXPECT_EQ(run().board.par(), played.par);
    solveBoard(played.board);
    press(eng->find("panelWin")->findInSubtree("btnBack"));  // OK on the card: back to the main menu
    frames(kSlideFrames + 20);
    EXPECT_EQ(run().changes.shown(), Screen::MainMenu);
    EXPECT_EQ(run().played().kind, BoardKind::Level);
    EXPECT_TRUE(dailyCheckShown());
    EXPECT_EQ(run().progress.dailyStreak().current, 1);
    EXPECT_EQ(run().progress.dailyResult(run().today).moves, played.par);
}

TEST_F(OtherBoards, TheBackKeyDuringTheSlideLeavesTheBoardForTheMainMenu) {
    openDailyPanel();
    press("btnDailyPlay");
    eng->input().key(engine::Key::Back);  // mid-slide: held until the game screen is shown
    frames(kSlideFrames + 5);
    frames(kSlideFrames + 5);
    EXPECT_EQ(run().changes.shown(), Screen::MainMenu);
    EXPECT_EQ(containers(), 0);
    EXPECT_FALSE(dailyCheckShown());
    EXPECT_EQ(run().played().kind, BoardKind::Level);
}

TEST_F(OtherBoards, ATypedCodeShowsItsParAndPlaysItsBoard) {
    boot();
    press("btnCode");
    frames(2);
    auto* field = eng->find("codeField")->get<engine::TextField>();
    field->setText("not a code");
    frames(2);
    EXPECT_NE(eng->find("lbCodeState")->get<engine::Text>()->text.find("is not in codes"), std::string::npos);
    const std::string code = puzzle::shareCode(*puzzle::parseRecord(catalogueLine(4, 59)));
    field->setText(code);
    engine::Text* line = eng->find("lbCodeState")->get<engine::Text>();
    for (int i = 0; i < 500 && line->text != "6 x 6: PAR 51"; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(line->text, "6 x 6: PAR 51");
    press("btnCodePlay");
    frames(kSlideFrames + 5);
    EXPECT_EQ(run().changes.shown(), Screen::Game);
    EXPECT_EQ(run().played().code, code);
    EXPECT_EQ(run().board.par(), 51);
    back();
    EXPECT_EQ(run().changes.shown(), Screen::MainMenu);
}

TEST_F(OtherBoards, TheLevelListsMoreButtonPlaysTheFurtherBoardsInTurn) {
    boot();
    press("btnStart");
    frames(kSlideFrames);
    press("btneasy");
    frames(25);
    press("btnMoreBoards");
    frames(kSlideFrames + 5);
    ASSERT_EQ(run().played().kind, BoardKind::More);
    EXPECT_EQ(run().played().index, 0);
    solveBoard(run().played().board);
    EXPECT_EQ(run().progress.moreWon(0), 1);
    press("btnConti");  // next: the second further board
    frames(60);
    EXPECT_EQ(run().played().index, 1);
    EXPECT_EQ(containers(), 1);
    back();
    EXPECT_EQ(run().changes.shown(), Screen::LevelList);
    EXPECT_EQ(eng->find("btnMoreBoards")->findChild("count")->get<engine::Text>()->text, "1/" + std::to_string(run().shipped.moreCount(0)));
}

// The language panel, opened from the settings: a language chosen there changes the menu's texts at once, stays when
// a screen's scene is loaded anew, and is the language of the next launch.
TEST_F(OtherBoards, ALanguageChosenOnTheMenuStaysForTheNextLaunch) {
    boot();
    press("btnSettings");
    frames(2);
    press("btnSettingsLanguage");
    frames(2);
    press("lang_es");
    frames(2);
    EXPECT_EQ(eng->find("lbDaily")->get<engine::Text>()->text, "DIARIO");
    EXPECT_EQ(eng->find("lbSettingsTitle")->get<engine::Text>()->text, "AJUSTES");  // the settings, still open below
    EXPECT_EQ(run().progress.language().value_or(""), "es");
    press("btnSettingsClose");
    frames(2);
    press("btnStart");
    frames(kSlideFrames);
    openLevel("btneasy", 1);
    press("btnMain");  // home: the main menu's scene is loaded anew, with a localization of its own
    for (int i = 0; i < 200 && !(eng->find("all_mainMenu") && eng->find("lbDaily")); ++i) frames(1);
    frames(10);
    EXPECT_EQ(eng->find("lbDaily")->get<engine::Text>()->text, "DIARIO");
    freshRun();
    boot();
    EXPECT_EQ(eng->find("lbDaily")->get<engine::Text>()->text, "DIARIO");
    EXPECT_EQ(eng->find("btnStart")->findChild("Text")->get<engine::Text>()->text, "JUGAR");
}

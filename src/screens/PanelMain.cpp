// The main menu.
#include "screens/PanelMain.h"

#include "core/GameRun.h"
#include "engine/platform/Platform.h"
#include "screens/LevelMenu.h"
#include "screens/MainScript.h"
#include "screens/PanelSlide.h"
#include "services/Localization.h"
#include "util/Labels.h"
#include "util/Settings.h"

using engine::Engine;
using engine::SceneObject;

namespace {
// About five seconds at 60 frames per second.
constexpr int kOpenWaitFrames = 300;
}  // namespace

// Found here because part searches below this object, and the first frame already needs part to
// set the daily tick.
void PanelMain::onEnabled() { all_mainMenu = Engine::current().find("all_mainMenu"); }

void PanelMain::onFirstFrame() {
    auto& gm = GameManager::getInstance();
    gm.init();
    auto& changes = GameRun::current().changes;
    changes.show(kScreen);
    changes.onBack(kScreen, this, [this] { leaveTheGame(); });
    fadeOut();
    const auto& g = GameData::getInstance();
    // Both flags read opposite to their names: 1 means muted, which is also how OnToggle stores
    // them.
    if (toggleMusic) toggleMusic->setIsOn(g.isSoundOn == 1);
    if (toggleSFX) toggleSFX->setIsOn(g.isSfxOn == 1);
    // The menu's own tune: a game left by its home button hands over here with its tune still playing.
    gm.stopMusic("Game");
    gm.stopMusic("Select");
    gm.playMusic("bgmusic", false);
    refreshTexts();
    publishDaily();
    // Taking the notice and showing it happen together; an empty text means that there is nothing
    // to report.
    if (const std::string why = GameRun::current().takeNotice(); !why.empty()) showNotice(Localization::Get("codeRefused") + "\n" + why);
    startRoutine(waitaframe());
}

// The level menu is loaded only after the first frame has ended. The routine stops there unless a
// board was asked for at the start. In that case it waits up to kOpenWaitFrames for the game panel
// and for running changes to end, then calls playOtherBoard once a frame until it accepts.
engine::Routine PanelMain::waitaframe() {
    co_await engine::endOfFrame();
    Engine::current().loadSceneBeside("LevelMenu");
    if (!GameRun::current().takeOpenAtStart()) co_return;
    // A board named on the command line: played once the game screen has been loaded beside the level menu and the
    // menu's fade has ended (or at once as a scene of its own when that takes longer than a few seconds).
    for (int frame = 0; frame < kOpenWaitFrames && !(Engine::current().find("all_game") && !GameRun::current().changes.busy()); ++frame)
        co_await engine::nextFrame();
    while (!playOtherBoard()) co_await engine::nextFrame();
}

SceneObject* PanelMain::part(const std::string& name) const { return all_mainMenu ? all_mainMenu->findInSubtree(name) : nullptr; }

PanelMain* PanelMain::inScene() {
    SceneObject* o = Engine::current().find("mainRoot");
    return o ? o->get<PanelMain>() : nullptr;
}

void PanelMain::refreshTexts() {
    labels::setNamed("maintitle", Localization::Get("mainTitle"));
    refreshDailyButton();
}

void PanelMain::refreshDailyButton() {
    GameRun& run = GameRun::current();
    const bool solved = run.progress.dailyResult(run.today).solved;
    labels::setNamed("lbDaily", Localization::Get("lbDaily"));
    labels::setNamed("lbDailyDate", dates::text(run.today));
    // Found through part, which also reaches inactive objects, so a tick that was hidden can be
    // shown again.
    if (SceneObject* check = part("dailyCheck")) check->setActive(solved);
}

// Everything is worked out when the lambda is called, so a daily board solved later still shows
// up. If no board is found for today, the code is empty and the par is 0.
void PanelMain::publishDaily() {
    Engine::current().publish("daily", [] {
        GameRun& run = GameRun::current();
        const ShippedBoards::Found board = run.shipped.dailyOn(run.today);
        const Progress::DailyResult result = run.progress.dailyResult(run.today);
        const DailyStreak streak = run.progress.dailyStreak();
        return nlohmann::json{{"today", dates::text(run.today)},
                              {"code", board.board ? board.board->code : ""},
                              {"par", board.board ? board.board->moves : 0},
                              {"solved", result.solved},
                              {"moves", result.moves},
                              {"streak", streak.currentOn(run.today)},
                              {"longest", streak.longest}};
    });
}

bool PanelMain::playOtherBoard() {
    GameRun& run = GameRun::current();
    // Returning false before the music or a panel is touched lets waitaframe simply try again on
    // the next frame.
    if (run.changes.busy()) return false;
    auto& gm = GameManager::getInstance();
    gm.stopBGMusic();
    SceneObject* game = Engine::current().find("all_game");
    MainScript* screen = game && game->parent() ? game->parent()->get<MainScript>() : nullptr;
    // Without both panels there is nothing to slide, so the whole scene is switched. This counts
    // as done and returns true.
    if (!screen || !all_mainMenu) {
        run.changes.switchScene("Game");
        return true;
    }
    // Done ahead of the slide so that the panel arrives with the new board's caption; init
    // refreshes it once more.
    screen->refreshView();
    // The callback holds a handle instead of the bare pointer and tests it, as the screen may be
    // gone by the time it runs.
    engine::Handle<MainScript> target(screen);
    // The menu leaves to the left, at minus one step, while the game comes to 0 from the right;
    // leaveForMain runs the same movement backwards.
    const engine::Vec3 gameTarget = panels::atX(game, 0), menuTarget = panels::atX(all_mainMenu.get(), -panels::stepOf(all_mainMenu.get()));
    auto snap = panels::snap(game, gameTarget, all_mainMenu.get(), menuTarget);
    return panels::change("main-to-game", ScreenChanges::Screen::Game,
                          {game, gameTarget,
                           [target, snap] {
                               snap();
                               // The board starts only after snap has run, not while the panels
                               // are still on their way.
                               if (target) target->init();
                           }},
                          {all_mainMenu.get(), menuTarget});
}

void PanelMain::showNotice(const std::string& text) {
    SceneObject* notice = part("noticePanel");
    if (!notice) return;
    notice->setActive(true);
    labels::setNamed("lbNotice", text);
    // One cover serves however many messages follow each other. Taking another while the first is
    // held would overwrite its number, and closeNotice could then no longer give it back.
    if (!noticeCover_)
        noticeCover_ = GameRun::current().changes.cover(
            "notice", this, [this] { closeNotice(); }, notice);
}

// Also the back key's action while the notice is up. Setting the number to 0 lets the next
// showNotice take a new cover.
void PanelMain::closeNotice() {
    if (SceneObject* notice = part("noticePanel")) notice->setActive(false);
    GameRun::current().changes.uncover(noticeCover_);
    noticeCover_ = 0;
}

void PanelMain::OnClick(SceneObject* g) {
    if (GameData::getInstance().isLock || !g) return;
    auto& gm = GameManager::getInstance();
    const std::string& name = g->name;
    if (name == "btnStart") {
        gm.playSfx("let'sgo");
        gm.stopBGMusic();
        gm.playSelect("Select", false);
        startPlay();
        return;
    }
    // Objects with other names end here, before the click sound.
    if (name != "btnMore" && name != "btnReview" && name != "btnShop" && name != "btnGC") return;
    gm.playSfx("click");
    // In the browser this button makes its click but opens nothing.
    if (name == "btnMore" && !engine::platform::isWeb()) engine::platform::openUrl(settings::text("store/moreApps"));
    if (name == "btnReview") engine::platform::openUrl(settings::text("store/review"));
    if (name == "btnShop" && panelShop) panelShop->setActive(true);
    if (name == "btnGC") gm.ShowLeaderboard();
}

void PanelMain::startPlay() {
    // The main-to-levels slide: the level list comes in from the right with its difficulty panel up.
    all_level = Engine::current().find("all_level");
    LevelMenu* levels = all_level && all_level->parent() ? all_level->parent()->get<LevelMenu>() : nullptr;
    // The list is prepared before it begins to slide into view.
    if (levels) levels->refreshLevel();
    panels::change("main-to-levels", ScreenChanges::Screen::LevelList,
                   {all_level.get(), panels::atX(all_level.get(), 0), [] { GameData::getInstance().currentScene = 1; }},
                   {all_mainMenu.get(), panels::atX(all_mainMenu.get(), -panels::stepOf(all_mainMenu.get()))});
}

void PanelMain::leaveTheGame() {
    // In the browser page quitting would leave a dead canvas: the page stays on the main menu.
    if (!engine::platform::isWeb()) engine::platform::quit();
}

void PanelMain::OnToggle(SceneObject* toggleObject) {
    auto* toggle = toggleObject ? toggleObject->get<engine::Toggle>() : nullptr;
    if (!toggle) return;
    GameRun& run = GameRun::current();
    auto& g = run.data;
    auto& gm = GameManager::getInstance();
    // A toggle that is on means muted, so "on" stores 1 and silences.
    const int muted = toggle->isOn() ? 1 : 0;
    if (toggleObject->name == "ToggleMusic") {
        g.isSoundOn = muted;
        if (muted) {
            for (const char* tune : {"bgmusic", "Select", "Game"}) gm.stopMusic(tune);
        } else {
            // Turning the music on again starts the menu's tune, whichever tune was playing when
            // it was muted.
            gm.playMusic("bgmusic", false);
        }
        run.progress.keepMusicMuted(g.isSoundOn);
    } else if (toggleObject->name == "ToggleSfx") {
        g.isSfxOn = muted;
        if (muted) gm.stopAllSFX();
        run.progress.keepEffectsMuted(g.isSfxOn);
        // The first event only sets the flag and makes no click; later ones do. The new setting is
        // stored before the sound is asked for.
        if (sfxInited) gm.playSfx("click");
        sfxInited = true;
    }
}

void PanelMain::OstrelPanel() {
    // A press while the panel is already up only clicks. Covering again would overwrite
    // ostrelCover_ and lose the first cover.
    if (ostrelPanel && !ostrelPanel->activeFlag()) {
        ostrelPanel->setActive(true);
        ostrelCover_ = GameRun::current().changes.cover(
            "other apps", this, [this] { OstrelPanelClose(); }, ostrelPanel.get());
    }
    GameManager::getInstance().playSfx("click");
}

// Reached from the back key as well, through the cover, so both ways of closing play the same
// sound and give the cover back.
void PanelMain::OstrelPanelClose() {
    if (ostrelPanel) ostrelPanel->setActive(false);
    GameRun::current().changes.uncover(ostrelCover_);
    ostrelCover_ = 0;
    GameManager::getInstance().playSfx("cancel");
}

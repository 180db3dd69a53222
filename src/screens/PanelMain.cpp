// The main menu.
#include "screens/PanelMain.h"

#include "core/GameRun.h"
#include "engine/platform/Platform.h"
#include "screens/LevelMenu.h"
#include "screens/PanelSlide.h"
#include "services/Localization.h"
#include "util/Labels.h"
#include "util/Settings.h"

using engine::Engine;
using engine::SceneObject;

void PanelMain::onEnabled() { all_mainMenu = Engine::current().find("all_mainMenu"); }

void PanelMain::onFirstFrame() {
    auto& gm = GameManager::getInstance();
    gm.init();
    auto& changes = GameRun::current().changes;
    changes.show(kScreen);
    changes.onBack(kScreen, this, [this] { leaveTheGame(); });
    fadeOut();
    labels::setNamed("maintitle", Localization::Get("mainTitle"));
    corners = panels::cornersOf(all_mainMenu ? all_mainMenu->parent() : nullptr);
    moveX = panels::widthOf(corners);
    const auto& g = GameData::getInstance();
    if (toggleMusic) toggleMusic->setIsOn(g.isSoundOn == 1);
    if (toggleSFX) toggleSFX->setIsOn(g.isSfxOn == 1);
    // The menu's own tune: a game left by its home button hands over here with its tune still playing.
    gm.stopMusic("Game");
    gm.stopMusic("Select");
    gm.playMusic("bgmusic", false);
    startRoutine(waitaframe());
}

engine::Routine PanelMain::waitaframe() {
    co_await engine::endOfFrame();
    Engine::current().loadSceneBeside("LevelMenu");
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
    if (name != "btnMore" && name != "btnReview" && name != "btnShop" && name != "btnGC") return;
    gm.playSfx("click");
    if (name == "btnMore" && !engine::platform::isWeb()) engine::platform::openUrl(settings::text("store/moreApps"));
    if (name == "btnReview") engine::platform::openUrl(settings::text("store/review"));
    if (name == "btnShop" && panelShop) panelShop->setActive(true);
    if (name == "btnGC") gm.ShowLeaderboard();
}

void PanelMain::startPlay() {
    // The main-to-levels slide: the level list comes in from the right with its difficulty panel up.
    all_level = Engine::current().find("all_level");
    LevelMenu* levels = all_level && all_level->parent() ? all_level->parent()->get<LevelMenu>() : nullptr;
    if (levels) levels->refreshLevel();
    panels::change("main-to-levels", ScreenChanges::Screen::LevelList,
                   {all_level.get(), panels::atX(all_level.get(), 0), [] { GameData::getInstance().currentScene = 1; }},
                   {all_mainMenu.get(), panels::atX(all_mainMenu.get(), -moveX)});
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
    const int muted = toggle->isOn() ? 1 : 0;
    if (toggleObject->name == "ToggleMusic") {
        g.isSoundOn = muted;
        if (muted) {
            for (const char* tune : {"bgmusic", "Select", "Game"}) gm.stopMusic(tune);
        } else {
            gm.playMusic("bgmusic", false);
        }
        run.progress.keepMusicMuted(g.isSoundOn);
    } else if (toggleObject->name == "ToggleSfx") {
        g.isSfxOn = muted;
        if (muted) gm.stopAllSFX();
        run.progress.keepEffectsMuted(g.isSfxOn);
        if (sfxInited) gm.playSfx("click");
        sfxInited = true;
    }
}

void PanelMain::OstrelPanel() {
    if (ostrelPanel && !ostrelPanel->activeFlag()) {
        ostrelPanel->setActive(true);
        ostrelCover_ = GameRun::current().changes.cover("other apps", this, [this] { OstrelPanelClose(); });
    }
    GameManager::getInstance().playSfx("click");
}

void PanelMain::OstrelPanelClose() {
    if (ostrelPanel) ostrelPanel->setActive(false);
    GameRun::current().changes.uncover(ostrelCover_);
    ostrelCover_ = 0;
    GameManager::getInstance().playSfx("cancel");
}

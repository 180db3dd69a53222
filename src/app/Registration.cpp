// The registry entries of the game's behaviours, with their scene fields and bindable methods.
#include "app/Registration.h"

#include "audio/musicScript.h"
#include "core/BlockOnMouseDrag.h"
#include "core/BoardCells.h"
#include "core/tavrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Registration.h"
#include "engine/ui/Registration.h"
#include "screens/BackNavigation.h"
#include "screens/LevelMenu.h"
#include "screens/MainScript.h"
#include "screens/PanelBuyCoin.h"
#include "screens/PanelMain.h"
#include "screens/WinPanel.h"
#include "services/Localization.h"
#include "services/TextLocalizer.h"
#include "util/AndroidBackKey.h"
#include "util/Const.h"
#include "util/Links.h"

namespace app {
namespace {
void registerCore(engine::Registry& r) {
    r.add<tavrel>().field("myGridWidth", &tavrel::myGridWidth);
    r.add<BlockOnMouseDrag>();
}

void registerScreens(engine::Registry& r) {
    r.add<MainScript>()
        .field("timeCount", &MainScript::timeCount)
        .ref("panelWin", &MainScript::panelWin)
        .ref("panelBuyCoinC", &MainScript::panelBuyCoinC)
        .ref("mask", &MainScript::mask)
        .method("init", &MainScript::init)
        .method("refreshView", &MainScript::refreshView)
        .method("OnRetryClick", &MainScript::OnRetryClick)
        .method("buttonHandler", &MainScript::buttonHandler)
        .method("loadLevelScene", &MainScript::loadLevelScene)
        .method("loadMainScene", &MainScript::loadMainScene)
        .method("gameWin", &MainScript::gameWin)
        .method("fadeOut", &MainScript::fadeOut)
        .method("fadeOutOver", &MainScript::fadeOutOver);
    r.add<LevelMenu>()
        .ref("levelButton", &LevelMenu::levelButton)
        .ref("dot", &LevelMenu::dot)
        .ref("mask", &LevelMenu::mask)
        .field("perpage", &LevelMenu::perpage)
        .field("enableLock", &LevelMenu::enableLock)
        .method("refreshView", &LevelMenu::refreshView)
        .method("selectDifficulty", &LevelMenu::selectDifficulty)
        .method("chooseDiff", &LevelMenu::chooseDiff)
        .method("refreshLevel", &LevelMenu::refreshLevel)
        .method("clickLevel", &LevelMenu::clickLevel)
        .method("continueLevel", &LevelMenu::continueLevel)
        .method("backMain", &LevelMenu::backMain)
        .method("loadGameScene", &LevelMenu::loadGameScene)
        .method("loadMainScene", &LevelMenu::loadMainScene)
        .method("fadeOut", &LevelMenu::fadeOut)
        .method("fadeOutOver", &LevelMenu::fadeOutOver);
    r.add<PanelMain>()
        .ref("btnStart", &PanelMain::btnStart)
        .ref("btnMore", &PanelMain::btnMore)
        .ref("btnReview", &PanelMain::btnReview)
        .ref("title", &PanelMain::title)
        .ref("toggleMusic", &PanelMain::toggleMusic)
        .ref("toggleSFX", &PanelMain::toggleSFX)
        .ref("mask", &PanelMain::mask)
        .ref("ostrelPanel", &PanelMain::ostrelPanel)
        .ref("panelShop", &PanelMain::panelShop)
        .ref("panelFade", &PanelMain::panelFade)
        .method("OnClick", &PanelMain::OnClick)
        .method("OnToggle", &PanelMain::OnToggle)
        .method("OstrelPanel", &PanelMain::OstrelPanel)
        .method("OstrelPanelClose", &PanelMain::OstrelPanelClose)
        .method("fadeOut", &PanelMain::fadeOut)
        .method("fadeOutOver", &PanelMain::fadeOutOver);
    r.add<PanelBuyCoin>()
        .ref("btnBuyCoinClose", &PanelBuyCoin::btnBuyCoinClose)
        .ref("panelBuyAlert", &PanelBuyCoin::panelBuyAlert)
        .method("OnClick2", &PanelBuyCoin::OnClick2);
    r.add<BackNavigation>().method("exit", &BackNavigation::exit);
    r.add<WinPanel>()
        .method("OnContinueEventHandler", &WinPanel::OnContinueEventHandler)
        .method("OnRetryEventHandler", &WinPanel::OnRetryEventHandler)
        .method("OnBackHandler", &WinPanel::OnBackHandler)
        .method("OnShowCompleted", &WinPanel::OnShowCompleted)
        .method("OnHideCompleted", &WinPanel::OnHideCompleted);
}

void registerServices(engine::Registry& r) {
    r.add<musicScript>().field("mainMenuScene", &musicScript::mainMenuScene);
    r.add<Localization>().field("languages", &Localization::languages);
    r.add<TextLocalizer>().field("key", &TextLocalizer::key);
    r.add<BoardCells>().field("picture", &BoardCells::picture);
}

template <class Link>
void registerLink(engine::Registry& r) {
    r.add<Link>().method("onClick", &Link::onClick);
}

void registerUtilities(engine::Registry& r) {
    registerLink<URLfacebook>(r);
    registerLink<URLtwitter>(r);
    registerLink<URLinstagram>(r);
    registerLink<URLprivacypolicy>(r);
    registerLink<URLmirel>(r);
    registerLink<URLtarn>(r);
    registerLink<URLsoven>(r);
    registerLink<URLkesto>(r);
    registerLink<URLdrune>(r);
    registerLink<URLpoma>(r);
    r.add<AndroidBackKey>();
    r.add<Const>();
}
}  // namespace

void registerAllTypes() {
    auto& r = engine::Registry::instance();
    engine::registerRenderComponents(r);
    engine::registerUiComponents(r);
    engine::registerAudioComponents(r);
    registerCore(r);
    registerScreens(r);
    registerServices(r);
    registerUtilities(r);
}

}  // namespace app

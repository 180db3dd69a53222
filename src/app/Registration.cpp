// The registry entries of the game's behaviours, with their scene fields and bindable methods.
#include "app/Registration.h"

#include "audio/musicScript.h"
#include "core/BlockOnMouseDrag.h"
#include "core/BoardCells.h"
#include "core/tavrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Registration.h"
#include "engine/ui/Registration.h"
#include "screens/MainScript.h"
#include "screens/SceneButton.h"
#include "screens/WinPanel.h"
#include "services/Localization.h"
#include "services/TextLocalizer.h"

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
        .method("gameWin", &MainScript::gameWin);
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
    r.add<SceneButton>().field("scene", &SceneButton::scene).method("open", &SceneButton::open);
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
}

}  // namespace app

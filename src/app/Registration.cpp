// The registry entries of the game's behaviours, with their scene fields and bindable methods.
#include "app/Registration.h"

#include "ads/GoogleAdsBanner.h"
#include "ads/GoogleAdsInterstitial.h"
#include "ads/GoogleAdsRewards.h"
#include "audio/musicScript.h"
#include "core/BlockOnMouseDrag.h"
#include "core/BlockSelection.h"
#include "core/BoardCells.h"
#include "core/tavrel.h"
#include "editor/Registration.h"
#include "engine/physics/Registration.h"
#include "engine/render/Registration.h"
#include "engine/sound/SoundVoice.h"
#include "engine/ui/EventBindings.h"
#include "engine/ui/Registration.h"
#include "hints/TipPanel.h"
#include "screens/AdsConsentBar.h"
#include "screens/CodePanel.h"
#include "screens/DailyPanel.h"
#include "screens/LanguagePanel.h"
#include "screens/LevelMenu.h"
#include "screens/MainScript.h"
#include "screens/MoveBar.h"
#include "screens/PanelBuyCoin.h"
#include "screens/PanelMain.h"
#include "screens/ParkedScreen.h"
#include "screens/SettingsPanel.h"
#include "screens/StatsPanel.h"
#include "screens/WinPanel.h"
#include "services/Localization.h"
#include "services/TextLocalizer.h"
#include "util/AndroidBackKey.h"
#include "util/BGSelect.h"
#include "util/CameraManager.h"
#include "util/Const.h"
#include "util/Explosion.h"
#include "util/Links.h"
#include "util/VideoRandom.h"
#include "util/flashRed.h"

namespace app {
namespace {
// In each entry the string is the registered name and the member pointer is the C++ side. The
// compiler checks only the pointer, so renaming a member here must leave the string alone, or
// scene data using the old name no longer matches.
void registerCore(engine::Registry& r) {
    r.add<tavrel>().field("myGridWidth", &tavrel::myGridWidth);
    r.add<BlockOnMouseDrag>();
    r.add<BlockSelection>();
}

void registerScreens(engine::Registry& r) {
    // Values such as timeCount go through field, links to other parts of the scene through ref,
    // and calls that can be bound by name through method. A new public member of the class stays
    // unknown to the registry until it gets a line here.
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
    // mask, fadeOut and fadeOutOver are also registered for MainScript and PanelMain. Each entry
    // points at its own class's member, so a change to one does not carry over to the others.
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
        .method("playMore", &LevelMenu::playMore)
        .method("fadeOut", &LevelMenu::fadeOut)
        .method("fadeOutOver", &LevelMenu::fadeOutOver);
    // The ref "ostrelPanel" and the method "OstrelPanel" differ only in the case of the first
    // letter, as the members do. Keep the case exact when editing either one.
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
        .method("closeNotice", &PanelMain::closeNotice)
        .method("fadeOut", &PanelMain::fadeOut)
        .method("fadeOutOver", &PanelMain::fadeOutOver);
    // The panels from here to the consent bar register methods only: they have no field or ref
    // entries, so this table offers none of their members for scene data to fill in.
    r.add<DailyPanel>().method("open", &DailyPanel::open).method("close", &DailyPanel::close).method("play", &DailyPanel::play);
    r.add<CodePanel>()
        .method("open", &CodePanel::open)
        .method("close", &CodePanel::close)
        .method("play", &CodePanel::play)
        .method("paste", &CodePanel::paste);
    r.add<LanguagePanel>()
        .method("open", &LanguagePanel::open)
        .method("close", &LanguagePanel::close)
        .method("choose", &LanguagePanel::choose);
    r.add<StatsPanel>().method("open", &StatsPanel::open).method("close", &StatsPanel::close);
    r.add<SettingsPanel>()
        .method("open", &SettingsPanel::open)
        .method("close", &SettingsPanel::close)
        .method("switchAds", &SettingsPanel::switchAds)
        .method("switchMotion", &SettingsPanel::switchMotion)
        .method("switchText", &SettingsPanel::switchText);
    r.add<AdsConsentBar>().method("agree", &AdsConsentBar::agree).method("decline", &AdsConsentBar::decline);
    // The click handler is "OnClick2" here and "OnClick" in PanelMain, so a binding copied from
    // one panel to the other needs its method name changed.
    r.add<PanelBuyCoin>()
        .ref("btnBuyCoinClose", &PanelBuyCoin::btnBuyCoinClose)
        .ref("panelBuyAlert", &PanelBuyCoin::panelBuyAlert)
        .method("OnClick2", &PanelBuyCoin::OnClick2);
    r.add<MoveBar>().method("undo", &MoveBar::undo);
    // An entry without members still makes the type itself known to the registry; it just offers
    // no values to set and no methods to bind.
    r.add<ParkedScreen>();
    // OnShowCompleted and OnHideCompleted are registered beside the button handlers, so they too
    // can be reached by name. An apparent lack of C++ callers is therefore no proof that a method
    // in these entries is unused.
    r.add<WinPanel>()
        .method("OnContinueEventHandler", &WinPanel::OnContinueEventHandler)
        .method("OnNextDifficultyHandler", &WinPanel::OnNextDifficultyHandler)
        .method("OnRetryEventHandler", &WinPanel::OnRetryEventHandler)
        .method("OnBackHandler", &WinPanel::OnBackHandler)
        .method("copyCode", &WinPanel::copyCode)
        .method("OnShowCompleted", &WinPanel::OnShowCompleted)
        .method("OnHideCompleted", &WinPanel::OnHideCompleted);
}

// The split into groups is only for reading: BoardCells comes from core but sits here, and all the
// groups fill the same registry.
void registerServices(engine::Registry& r) {
    r.add<musicScript>().field("mainMenuScene", &musicScript::mainMenuScene);
    r.add<Localization>().field("languages", &Localization::languages);
    r.add<TextLocalizer>().field("key", &TextLocalizer::key);
    r.add<BoardCells>().field("picture", &BoardCells::picture);
}

// Works for a class that has an onClick member; one without it fails to compile at its
// registerLink call. The registered name starts with a small letter, unlike PanelMain's "OnClick".
template <class Link>
void registerLink(engine::Registry& r) {
    r.add<Link>().method("onClick", &Link::onClick);
}

void registerUtilities(engine::Registry& r) {
    // Each link is a type of its own with its own entry, so a new one needs both a class and a
    // line here.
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
    r.add<CameraManager>().field("amountScale", &CameraManager::amountScale);
    r.add<flashRed>().field("spd", &flashRed::spd);
    r.add<Explosion>().field("Power", &Explosion::Power).field("Radius", &Explosion::Radius);
    // The five pictures are separate refs numbered from 0, not a list, so a sixth needs a new
    // member and a new line. "Level" without a number is a plain field beside them.
    r.add<BGSelect>()
        .ref("Level_0", &BGSelect::Level_0)
        .ref("Level_1", &BGSelect::Level_1)
        .ref("Level_2", &BGSelect::Level_2)
        .ref("Level_3", &BGSelect::Level_3)
        .ref("Level_4", &BGSelect::Level_4)
        .field("Level", &BGSelect::Level)
        .field("seed", &BGSelect::seed)
        .method("BgSelect", &BGSelect::BgSelect);
    // Numbered from 1, unlike the levels of BGSelect. "seed" is registered for both types, each
    // pointing at its own class's member.
    r.add<VideoRandom>()
        .ref("Video1", &VideoRandom::Video1)
        .ref("Video2", &VideoRandom::Video2)
        .ref("Video3", &VideoRandom::Video3)
        .field("Video", &VideoRandom::Video)
        .field("seed", &VideoRandom::seed);
}

void registerHintsAndAds(engine::Registry& r) {
    r.add<TipPanel>()
        .ref("Particle", &TipPanel::Particle)
        .method("showTipPanel", &TipPanel::showTipPanel)
        .method("yesHandler", &TipPanel::yesHandler)
        .method("noHandler", &TipPanel::noHandler)
        .method("buyNow", &TipPanel::buyNow);
    // DEVE_NOW is registered on each of the three ad types separately, so scene data gives it for
    // each one in its own entry.
    r.add<GoogleAdsRewards>().field("DEVE_NOW", &GoogleAdsRewards::DEVE_NOW).method("ShowMV", &GoogleAdsRewards::ShowMV);
    // The two ad events hold bindings, not plain values, so they use custom readers: each lambda
    // gets the component, the JSON and the resolver for references, and hands them to
    // readBindings. The two differ only in the member they fill, which is easy to miss when
    // copying one.
    r.add<GoogleAdsInterstitial>()
        .field("DEVE_NOW", &GoogleAdsInterstitial::DEVE_NOW)
        .field("showAdSpan", &GoogleAdsInterstitial::showAdSpan)
        .custom("OnOpeningAd", [](GoogleAdsInterstitial& a, const nlohmann::json& j,
                                  const engine::RefResolver& resolve) { engine::readBindings(a.OnOpeningAd, j, resolve); })
        .custom("OnClosedAd", [](GoogleAdsInterstitial& a, const nlohmann::json& j,
                                 const engine::RefResolver& resolve) { engine::readBindings(a.OnClosedAd, j, resolve); })
        .method("InterstitialShow", &GoogleAdsInterstitial::InterstitialShow)
        .method("DestroyInterstitialAd", &GoogleAdsInterstitial::DestroyInterstitialAd);
    r.add<GoogleAdsBanner>().field("DEVE_NOW", &GoogleAdsBanner::DEVE_NOW).method("BannerViewDestroy", &GoogleAdsBanner::BannerViewDestroy);
}
}  // namespace

// Explicit calls put the types in the registry in the order written here, without relying on the
// order in which static objects are initialised. It has to run before anything looks these types
// up, such as the loading of a scene that uses them.
void registerAllTypes() {
    // The reference matters: the entries must land in the shared registry, not in a local copy
    // that would be gone when this function returns.
    auto& r = engine::Registry::instance();
    engine::registerRenderComponents(r);
    engine::registerUiComponents(r);
    engine::registerAudioComponents(r);
    engine::registerPhysicsComponents(r);
    // A game type belongs in one of these five groups; a new group function has no effect until it
    // is called from here.
    registerCore(r);
    registerScreens(r);
    registerServices(r);
    registerUtilities(r);
    registerHintsAndAds(r);
    registerEditorTypes(r);
}

}  // namespace app

// The level-complete panel.
#include "screens/WinPanel.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/tavrel.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "screens/Labels.h"
#include "screens/MainScript.h"
#include "services/Localization.h"

using engine::Engine;

void WinPanel::awake() { Interstitial = Engine::current().find("GoogleAdsInterstitial"); }

engine::GameObject* WinPanel::card() const { return gameObject()->findChild("bg"); }

void WinPanel::onEnable() {
    labels::setNamed("txtComplete", Localization::Get("levelComplete"));
    const auto& g = GameData::getInstance();
    const int last = GameData::totalLevel[GameData::difficulty] - 1;
    engine::GameObject* bg = card();
    if (!bg) return;
    btnBack = bg->findChild("btnBack");
    btnConti = bg->findChild("btnConti");
    btnRetry = bg->findChild("btnRetry");
    if (btnBack) btnBack->setActive(g.cLevel >= last);
    if (btnConti) btnConti->setActive(g.cLevel < last);
    labels::set(btnConti.get(), Localization::Get("btnNext"));
    labels::set(btnBack.get(), Localization::Get("btnOK"));
    labels::set(btnRetry.get(), Localization::Get("btnRetry"));
}

void WinPanel::showStars(int count) const {
    engine::GameObject* stars = card() ? card()->findChild("stars") : nullptr;
    if (!stars) return;
    for (size_t i = 0; i < stars->childCount(); ++i)
        if (auto* image = stars->child(i)->get<engine::Image>()) image->picture = int(i) < count ? "art/star" : "art/star_empty";
}

void WinPanel::showHidePanel(int nStarGet) {
    if (!canShow) return;
    engine::GameObject* bg = card();
    if (!bg) return;
    if (!isShowed) showStars(nStarGet);
    auto& tweens = Engine::current().tweens();
    engine::Handle<WinPanel> self(this);
    if (isShowed) {
        tweens.scale(bg, {0, 0, 0}, 0.2f).onComplete([self] {
            if (self) self->OnHideCompleted();
        });
    } else {
        bg->setLocalScale({0, 0, 0});
        tweens.scale(bg, {1, 1, 1}, 1.0f).ease(engine::Ease::ElasticOut).onComplete([self] {
            if (self) self->OnShowCompleted();
        });
    }
    canShow = false;
}

void WinPanel::OnContinueEventHandler() {
    // Only a fully shown card takes the press: a second press while it shrinks would skip a level.
    if (!isShowed || !canShow) return;
    if (Interstitial) engine::Registry::instance().call(Interstitial.get(), "GoogleAdsInterstitial", "InterstitialShow", nullptr);
    GameManager::getInstance().playSfx("waytogo");
    showHidePanel(0);
    auto& g = GameData::getInstance();
    g.cLevel = g.cLevel < GameData::totalLevel[GameData::difficulty] - 1 ? g.cLevel + 1 : 0;
}

void WinPanel::OnRetryEventHandler() {
    GameManager::getInstance().playSfx("click");
    showHidePanel(0);
}

void WinPanel::OnBackHandler() {
    GameManager::getInstance().playSfx("congratulations");
    showHidePanel(0);
}

void WinPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
}

void WinPanel::OnHideCompleted() {
    isShowed = false;
    gameObject()->setActive(false);
    canShow = true;
    auto& g = GameData::getInstance();
    if (!g.isWin) return;
    if (!g.isOver)
        if (engine::GameObject* o = Engine::current().find("tavrel"))
            if (auto* b = o->get<tavrel>()) b->clear(true);
    if (engine::GameObject* game = Engine::current().find("all_game"))
        if (engine::GameObject* parent = game->parent())
            if (auto* screen = parent->get<MainScript>()) screen->refreshView();
    g.isLock = false;
}

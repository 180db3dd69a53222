// The level-complete panel: pops up after a win and offers next, retry or close; the board is then rebuilt.
#pragma once

#include "engine/core/Engine.h"

class WinPanel : public engine::ComponentOf<WinPanel> {
public:
    static constexpr const char* kTypeName = "WinPanel";

    engine::Handle<engine::GameObject> Interstitial;  // "GoogleAdsInterstitial", when the scene has one
    engine::Handle<engine::GameObject> btnBack;       // close: shown after the difficulty's last level
    engine::Handle<engine::GameObject> btnConti;      // next level
    engine::Handle<engine::GameObject> btnRetry;
    bool isShowed = false;  // the card is fully shown
    bool canShow = true;    // no scale tween of the card is running

    void awake() override;
    void onEnable() override;
    // Pops the card up when hidden, with nStarGet of its three stars lit; shrinks it away when shown;
    // ignored while the card moves.
    void showHidePanel(int nStarGet);
    void OnContinueEventHandler();
    void OnRetryEventHandler();
    void OnBackHandler();
    void OnShowCompleted();
    void OnHideCompleted();

private:
    engine::GameObject* card() const;
    // Lights the first count stars of the card's "stars" and shows the others empty.
    void showStars(int count) const;
};

// The level-complete panel: pops up after a win and offers next, retry or close; the board is then rebuilt.
#pragma once

#include "engine/runtime/Engine.h"

class WinPanel : public engine::ComponentOf<WinPanel> {
public:
    static constexpr const char* kTypeName = "WinPanel";

    engine::Handle<engine::SceneObject> Interstitial;  // "GoogleAdsInterstitial", when the scene has one
    engine::Handle<engine::SceneObject> btnBack;       // close: shown after the difficulty's last level
    engine::Handle<engine::SceneObject> btnConti;      // next level
    engine::Handle<engine::SceneObject> btnRetry;
    bool isShowed = false;  // the card is fully shown
    bool canShow = true;    // no scale tween of the card is running

    void onCreated() override;
    void onEnabled() override;
    // Pops the card up when hidden, with nStarGet of its three stars lit; shrinks it away when shown;
    // ignored while the card moves.
    void showHidePanel(int nStarGet);
    // The moves of the win against the level's par, whether they are a new best or a hint helped; the stars the
    // card shows then come from them (one for a win a hint helped; the count showHidePanel is given when the par is
    // unknown).
    void showResult(int moves, int par, bool newBest, bool hinted);
    // A daily board's card: the streak of days after its win, on the line below the result.
    void showStreak(int days) const;
    // The copy button beside the board's code: the code goes on the clipboard.
    void copyCode();
    // Next: the next level, or for a further board the next of its list.
    void OnContinueEventHandler();
    // After a difficulty's last level: the next difficulty at its first unsolved level, or after the last
    // difficulty the level menu.
    void OnNextDifficultyHandler();
    void OnRetryEventHandler();
    // OK: the card goes and the level is built again; a board from the main menu is left for the main menu.
    void OnBackHandler();
    void OnShowCompleted();
    void OnHideCompleted();
    // The back key: the card goes at once and the game screen is left for the level list (the win is kept).
    void closeAtOnce();

private:
    engine::SceneObject* card() const;
    // Lights the first count stars of the card's "stars" and shows the others empty.
    void showStars(int count) const;
    // Labels and shows the next-difficulty button and the difficulty-finished line on the last level.
    void offerNextDifficulty(bool lastLevel) const;
    int ratedStars_ = 0;        // stars from moves against par of the win shown; 0 when not rated
    bool toLevelMenu_ = false;  // the card shrinks away and the game screen is left (to the main menu for its boards)
    int cover_ = 0;             // the card's cover of the game screen while it is up
};

// The hint panel: slides in from the hint button, spends one hint to take one ordinary block off the board or to
// show the next move of a shortest solution, or asks for a rewarded video when none are left.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "hints/MoveHint.h"

class TipPanel : public engine::ComponentOf<TipPanel> {
public:
    static constexpr const char* kTypeName = "TipPanel";
    static constexpr float kSlideSeconds = 0.1f;

    engine::Handle<engine::SceneObject> Particle;  // the effect played where a hint takes a block (scene setting)
    engine::Handle<engine::SceneObject> shake;     // "Back_UI_Cam", whose camera shakes when a hint is used
    engine::Handle<engine::SceneObject> Rewards;   // "GoogleAdsRewards"
    engine::Handle<engine::SceneObject> bg;        // the child "bg": the panel that slides
    int n = 0;                                     // frames since the hint count label was last written
    bool isShowed = false;                         // from the end of the slide-in to the end of the slide-out
    bool canShow = true;                           // no slide is running
    engine::Handle<engine::Text> lb_notip;         // "bg"/"lb_notip": the hints left
    float startX = 0;                              // the world x of "bg" before it slid in

    void onCreated() override;
    void onEnabled() override;
    // Drops a move still being worked out.
    void onDestroyed() override;
    // Rewrites the hints-left label once every 21 frames.
    void onFrame() override;

    // The hint button: plays "tipohmygod" and opens the panel unless the board is locked.
    void showTipPanel();
    // Yes: spends a hint (and takes a block), or asks for a video when none are left. With no block left to take,
    // the hint is kept and the panel says so.
    void yesHandler();
    // Show a move ("btnMove"): works out the next move of a shortest solution of the board as it stands; when it
    // comes, one hint is paid and an arrow on its block shows it (the block is not moved). A board with no move to
    // show, or a search that cannot finish, keeps the hint and the panel says so. With none left, asks for a video
    // as yes does; with the move already shown on the board, only closes the panel.
    void moveHandler();
    // No: closes the panel (nothing while it is hidden).
    void noHandler();
    // The buy button: the panel closes and the game screen's shop opens.
    void buyNow();
    // Slides the panel in (locking the board) or out; ignored while a slide runs.
    void showOrHideTipPanel();
    // Spends one hint and takes the first ordinary block off the board, freeing its cells.
    void showTip();
    // The hint's effect: the particles where the block was, the sound, the backdrop's shake.
    void tipParticle();
    void OnShowCompleted();
    void OnHideCompleted();

    // Closes the panel at once, mid-slide or at rest (the back key).
    void closeAtOnce();

private:
    void refreshLabel();
    // No hints left: the panel slides out and the rewarded video is asked for.
    void offerVideo();
    // Shows a notice in place of the hint count until the panel closes.
    void say(const std::string& key);
    // The answer of moveHandler's search.
    void showMove(const puzzle::NextMove& next);
    // True when the board has a block a hint can take.
    bool blockToTake() const;
    engine::Vec3 removedAt_;  // the centre of the block the last hint took
    std::string notice_;      // shown instead of the hint count until the panel closes
    int cover_ = 0;           // the panel's cover of the game screen while it is open
    MoveHint moveHint_;       // the search of "show a move"
};

// The level-complete panel.
#include "screens/WinPanel.h"

#include "core/GameRun.h"
#include "core/GameScreen.h"
#include "core/tavrel.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "puzzle/BoardInPlay.h"
#include "screens/LevelMenu.h"
#include "screens/StarRow.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::Engine;

void WinPanel::onCreated() { Interstitial = Engine::current().find("GoogleAdsInterstitial"); }

// The scale tweens act on this child, while showing and hiding switch the panel's own object. It
// is null when the child is missing, so callers test it before use.
engine::SceneObject* WinPanel::card() const { return sceneObject()->findChild("bg"); }

void WinPanel::onEnabled() {
    const BoardKind kind = GameRun::current().played().kind;
    labels::setNamed("txtComplete", Localization::Get(kind == BoardKind::Daily ? "dailyComplete" : "levelComplete"));
    const auto& g = GameData::getInstance();
    // An index, not a count: with 20 levels it is 19, and a cLevel of 19 has no next level.
    const int last = g.totalLevel[size_t(g.difficulty)] - 1;
    engine::SceneObject* bg = card();
    if (!bg) return;
    btnBack = bg->findChild("btnBack");
    btnConti = bg->findChild("btnConti");
    btnRetry = bg->findChild("btnRetry");
    const PlayedBoard& played = GameRun::current().played();
    // In testing the board is treated as a level whatever its kind, so the level index decides
    // which buttons show.
    const bool level = played.kind == BoardKind::Level || g.isTesting;
    // A daily or coded board has no next one; a further board is followed by the next of its list.
    const bool next = level ? g.cLevel < last : played.kind == BoardKind::More;
    // OK and Next exclude each other: exactly one of them is offered, depending on whether a board
    // follows.
    if (btnBack) btnBack->setActive(!next);
    if (btnConti) btnConti->setActive(next);
    labels::set(btnConti.get(), Localization::Get("btnNext"));
    labels::set(btnBack.get(), Localization::Get("btnOK"));
    labels::set(btnRetry.get(), Localization::Get("btnRetry"));
    // Called with false as well, which hides the button and line that an earlier win may have left
    // showing.
    offerNextDifficulty(level && g.cLevel >= last);
    labels::set(bg->findChild("lbCode"), Localization::Get("lbCode") + " " + played.code);
}

void WinPanel::copyCode() {
    const std::string& code = GameRun::current().played().code;
    GameManager::getInstance().playSfx("click");
    // With no code, or when the copy fails, the label keeps its text, so it claims a copy only
    // after one was made.
    if (code.empty() || !engine::platform::copyText(code)) return;
    engine::log::info("win card: the code " + code + " is on the clipboard");
    labels::set(card() ? card()->findChild("lbCode") : nullptr, Localization::Get("codeCopied") + " " + code);
}

void WinPanel::offerNextDifficulty(bool lastLevel) const {
    engine::SceneObject* bg = card();
    engine::SceneObject* next = bg ? bg->findChild("btnNextDiff") : nullptr;
    engine::SceneObject* done = bg ? bg->findChild("txtDifficultyDone") : nullptr;
    if (next) next->setActive(lastLevel);
    if (done) done->setActive(lastLevel);
    if (!lastLevel) return;
    const auto& g = GameData::getInstance();
    const int d = g.difficulty;
    // The same test as in OnNextDifficultyHandler(), so the label matches what the press does.
    // With four difficulties, d = 3 is the last and the button names the level menu; d = 2 names
    // difficulty 3.
    const bool lastDifficulty = d >= int(g.totalLevel.size()) - 1;
    labels::set(done, Localization::Get(LevelMenu::difficultyKey(d)) + ": " + Localization::Get("difficultyDone"));
    labels::set(next, lastDifficulty ? Localization::Get("btnLevelMenu")
                                     : Localization::Get("btnPlayNext") + " " + Localization::Get(LevelMenu::difficultyKey(d + 1)));
}

void WinPanel::showResult(int moves, int par, bool newBest, bool hinted) {
    // Kept for showHidePanel(), which lights the stars as the card pops up, so this must be called
    // before it. A hinted win gets one star however few moves it took.
    ratedStars_ = hinted ? 1 : puzzle::starsForMoves(moves, par);
    engine::SceneObject* bg = card();
    if (!bg) return;
    const std::string parText = par > 0 ? std::to_string(par) : "-";
    labels::set(bg->findChild("lb_result"),
                Localization::Get("moves") + " " + std::to_string(moves) + "   " + Localization::Get("par") + " " + parText);
    if (engine::SceneObject* badge = bg->findChild("newBest")) {
        // One badge serves both messages, and the hint wins: a new best made with a hint reads as
        // a hinted win.
        badge->setActive(newBest || hinted);
        labels::set(badge, Localization::Get(hinted ? "hintUsed" : "newBest"));
    }
}

// Borrows the line that offerNextDifficulty() shows or hides from onEnabled(), so it has to be
// called after the panel is enabled, or the streak would be hidden again.
void WinPanel::showStreak(int days) const {
    engine::SceneObject* line = card() ? card()->findChild("txtDifficultyDone") : nullptr;
    if (!line) return;
    line->setActive(true);
    labels::set(line, Localization::Get("dailyStreak") + " " + std::to_string(days));
}

void WinPanel::showStars(int count) const { stars::light(card() ? card()->findChild("stars") : nullptr, count); }

// One entry for both directions: isShowed picks growing or shrinking, and canShow stays false from
// the start of the tween until its completion step, so calls in between do nothing. The star count
// is read only when the card appears, which is why the button handlers pass 0.
void WinPanel::showHidePanel(int nStarGet) {
    if (!canShow) return;
    engine::SceneObject* bg = card();
    if (!bg) return;
    if (!isShowed) showStars(ratedStars_ > 0 ? ratedStars_ : nStarGet);
    auto& tweens = Engine::current().tweens();
    // The completion steps hold a handle rather than this, as the panel may be gone before the
    // tween ends.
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
        // Held until OnHideCompleted() gives it back, or until the cover itself calls
        // closeAtOnce().
        cover_ = GameRun::current().changes.cover("win card", this, [this] { closeAtOnce(); });
    }
    canShow = false;
}

// Reaches the hidden state without a shrinking tween. Any scaling under way is cancelled first,
// and the flags that the completion steps would otherwise set are put back here, so the card can
// pop up again at the next win.
void WinPanel::closeAtOnce() {
    if (engine::SceneObject* bg = card()) Engine::current().tweens().cancel(bg);
    isShowed = false;
    canShow = true;
    toLevelMenu_ = false;
    cover_ = 0;  // the back key took the cover off
    sceneObject()->setActive(false);
    GameRun::current().changes.leave();
}

void WinPanel::OnContinueEventHandler() {
    // Only a fully shown card takes the press: a second press while it shrinks would skip a level.
    if (!isShowed || !canShow) return;
    // The component and its method are reached by name, so renaming either must be matched here.
    if (Interstitial) engine::Registry::instance().call(Interstitial.get(), "GoogleAdsInterstitial", "InterstitialShow", nullptr);
    GameManager::getInstance().playSfx("waytogo");
    GameRun& run = GameRun::current();
    // playMore() answers with an empty string when the next board is ready and with a reason when
    // there is none.
    if (run.played().kind == BoardKind::More) {
        // The next further board; after the last one the card leaves for the main menu.
        if (const std::string why = run.playMore(run.played().tier); !why.empty()) {
            engine::log::info("more: " + why);
            toLevelMenu_ = true;
        }
        showHidePanel(0);
        return;
    }
    showHidePanel(0);
    auto& g = run.data;
    // The index moves on while the card is still shrinking; the board is refreshed for it in
    // OnHideCompleted(). Past the end it wraps: with 20 levels, 18 becomes 19 and 19 becomes 0.
    g.cLevel = g.cLevel < g.totalLevel[size_t(g.difficulty)] - 1 ? g.cLevel + 1 : 0;
}

void WinPanel::OnNextDifficultyHandler() {
    if (!isShowed || !canShow) return;
    GameManager::getInstance().playSfx("waytogo");
    auto& g = GameData::getInstance();
    if (g.difficulty < int(g.totalLevel.size()) - 1) {
        ++g.difficulty;
        // The difficulty is raised first, so that the level index is looked up for the new
        // difficulty.
        g.cLevel = LevelMenu::continueIndex();
    } else {
        toLevelMenu_ = true;
    }
    showHidePanel(0);
}

// Leaves the difficulty and level index alone, so the refresh after the shrink brings the same
// level back.
void WinPanel::OnRetryEventHandler() {
    GameManager::getInstance().playSfx("click");
    showHidePanel(0);
}

void WinPanel::OnBackHandler() {
    GameManager::getInstance().playSfx("congratulations");
    // A daily or coded board is left for the main menu after OK, the last further board for the level list.
    if (GameRun::current().played().kind != BoardKind::Level && !GameData::getInstance().isTesting) toLevelMenu_ = true;
    showHidePanel(0);
}

// From here on the Next and next-difficulty buttons take presses, as both need the two flags set.
void WinPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
}

// Ends every shrink, whichever button began it: the panel is put away and its cover returned, then
// toLevelMenu_ decides between leaving the game screen and refreshing the board for the current
// indices.
void WinPanel::OnHideCompleted() {
    isShowed = false;
    sceneObject()->setActive(false);
    canShow = true;
    GameRun& run = GameRun::current();
    run.changes.uncover(cover_);
    cover_ = 0;
    auto& g = run.data;
    // Without a win the card just goes; the board and its lock stay as they are.
    if (!g.isWin) return;
    if (toLevelMenu_) {  // every difficulty finished: the board is left for the level menu, not rebuilt
        // Cleared before leaving, or the next win's card would leave the screen too.
        toLevelMenu_ = false;
        g.isLock = false;
        GameManager::getInstance().playSfx("click");
        run.changes.leave();
        return;
    }
    if (!g.isOver)
        if (tavrel* b = tavrel::inScene()) b->clear(true);
    if (GameScreen* screen = g.main.get()) screen->refreshView();
    // Unlocked last, once the board has been cleared and the view refreshed.
    g.isLock = false;
}

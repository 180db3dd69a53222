// The hint panel and the hint budget.
#include "hints/TipPanel.h"

#include "ads/GoogleAdsRewards.h"
#include "core/GameRun.h"
#include "core/GameScreen.h"
#include "core/MoveArrow.h"
#include "core/tavrel.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "services/Localization.h"
#include "util/CameraManager.h"
#include "util/Labels.h"
#include "util/ShortFade.h"

using engine::Engine;
using engine::SceneObject;

namespace {
constexpr float kShakeFadeDepth = 0.35f;  // how dark the screen goes where reduced motion takes the shake's place

// A label of the panel, shown or parked out of sight.
void setLabel(SceneObject* panel, const std::string& objectName, const std::string& key) {
    if (engine::Text* t = labels::firstUnder(panel ? panel->findInSubtree(objectName) : nullptr, true)) t->text = Localization::Get(key);
}

void setButtonInteractable(const std::string& objectName, bool on) {
    if (auto* button = labels::buttonNamed(objectName)) button->setInteractable(on);
}

}  // namespace

void TipPanel::onCreated() {
    auto& e = Engine::current();
    bg = sceneObject()->findChild("bg");
    if (bg) bg->setActive(false);  // parked out of sight: on a wide screen its parking place is in view
    shake = e.find("Back_UI_Cam");
    Rewards = e.find("GoogleAdsRewards");
    // "Show a move" is wired here, beside the scene's bindings of the panel's other buttons.
    SceneObject* move = bg ? bg->findChild("btnMove") : nullptr;
    if (auto* button = move ? move->get<engine::Button>() : nullptr)
        button->onClick.addListener([self = engine::Handle<TipPanel>(this)] {
            if (self) self->moveHandler();
        });
}

void TipPanel::onEnabled() {
    SceneObject* notip = bg ? bg->findChild("lb_notip") : nullptr;
    lb_notip = labels::firstUnder(notip, true);
    setLabel(bg.get(), "tipTitle", "askTip");
    setLabel(bg.get(), "btnYes", "btnyes");
    setLabel(bg.get(), "btnNo", "btnno");
    setLabel(bg.get(), "btnMove", "btnShowMove");
}

void TipPanel::onDestroyed() { moveHint_.drop(); }

void TipPanel::onFrame() {
    if (n < 20) {
        ++n;
        return;
    }
    n = 0;
    refreshLabel();
}

void TipPanel::refreshLabel() {
    if (!lb_notip) return;
    const int left = GameData::getInstance().tipRemain;
    if (!notice_.empty())
        lb_notip->text = notice_;
    else
        lb_notip->text = left <= 0 ? Localization::Get("buyTip") : Localization::Get("tipRemain") + std::to_string(left);
}

void TipPanel::showTipPanel() {
    GameManager::getInstance().playSfx("tipohmygod");
    if (!GameData::getInstance().isLock) showOrHideTipPanel();
}

void TipPanel::showOrHideTipPanel() {
    if (!canShow || !bg) return;
    auto& g = GameData::getInstance();
    sceneObject()->setActive(true);
    g.tickStartTime = GameRun::current().progress.hintStart();
    auto& tweens = Engine::current().tweens();
    engine::Handle<TipPanel> self(this);
    if (isShowed) {
        canShow = false;
        moveHint_.drop();  // a move still being worked out is not shown once the panel goes
        tweens.moveWorldX(bg.get(), startX, kSlideSeconds).onComplete([self] {
            if (self) self->OnHideCompleted();
        });
        return;
    }
    startX = bg->worldPosition().x;
    bg->setActive(true);
    tweens.moveWorldX(bg.get(), 0, kSlideSeconds).onComplete([self] {
        if (self) self->OnShowCompleted();
    });
    canShow = false;
    g.isLock = true;
    cover_ = GameRun::current().changes.cover("hint panel", this, [this] { closeAtOnce(); });
    refreshLabel();  // the count is right the moment the panel shows
}

void TipPanel::closeAtOnce() {
    GameManager::getInstance().playSfx("cancel");
    moveHint_.drop();
    Engine::current().tweens().cancel(bg.get());
    if (bg) bg->setWorldPosition({startX, bg->worldPosition().y, bg->worldPosition().z});
    OnHideCompleted();
}

void TipPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
}

void TipPanel::OnHideCompleted() {
    isShowed = false;
    canShow = true;
    notice_.clear();
    if (bg) bg->setActive(false);
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
    GameData::getInstance().isLock = false;
    setButtonInteractable("btnRetry", true);
}

void TipPanel::yesHandler() {
    // Only a panel at rest takes yes: a second press while it slides out would spend a second hint.
    if (!isShowed || !canShow) return;
    auto& gm = GameManager::getInstance();
    gm.playSfx("click");
    if (GameData::getInstance().tipRemain <= 0) return offerVideo();
    if (!blockToTake()) {  // nothing to take off: the hint is kept, and the panel says why
        gm.playSfx("cancel");
        say("noBlockToTake");
        return;
    }
    showOrHideTipPanel();
    showTip();
    tipParticle();
}

void TipPanel::moveHandler() {
    // Only a panel at rest takes it, and one search at a time: a double tap pays once.
    if (!isShowed || !canShow || moveHint_.waiting()) return;
    auto& gm = GameManager::getInstance();
    gm.playSfx("click");
    if (GameData::getInstance().tipRemain <= 0) return offerVideo();
    if (MoveArrow::shown()) return showOrHideTipPanel();  // the board already shows its move: nothing more to pay
    say("moveSolving");
    moveHint_.ask([self = engine::Handle<TipPanel>(this)](const puzzle::NextMove& next) {
        if (self) self->showMove(next);
    });
}

void TipPanel::showMove(const puzzle::NextMove& next) {
    GameRun& run = GameRun::current();
    if (next.outcome != puzzle::NextMove::Outcome::Move) {
        const bool unfinished = next.outcome == puzzle::NextMove::Outcome::Unfinished;
        engine::log::warn(unfinished ? "hint: the search for the next move stopped at its limit; the hint is kept"
                                     : "hint: the board as it stands has no move to show; the hint is kept");
        GameManager::getInstance().playSfx("cancel");
        return say(unfinished ? "moveUnfinished" : "noMoveToShow");
    }
    // Paid once the arrow stands on its block, in one save.
    if (run.data.tipRemain < 1 || !MoveArrow::show(next.step)) return say("noMoveToShow");
    run.takeMoveHint();
    if (GameScreen* screen = run.data.main.get()) screen->refreshView();
    GameManager::getInstance().playSfx("tip");
    showOrHideTipPanel();
}

void TipPanel::noHandler() {
    if (!isShowed && canShow) return;  // the panel is hidden: nothing to close
    GameManager::getInstance().playSfx("cancel");
    showOrHideTipPanel();
}

void TipPanel::buyNow() {
    if (!isShowed || !canShow) return;
    GameManager::getInstance().playSfx("click");
    closeAtOnce();
    if (GameScreen* screen = GameData::getInstance().main.get()) screen->openShop();
}

void TipPanel::offerVideo() {
    showOrHideTipPanel();
    GameManager::getInstance().playSfx("cancel");
    if (auto* rewards = Rewards ? Rewards->get<GoogleAdsRewards>() : nullptr) rewards->ShowMV();
}

void TipPanel::say(const std::string& key) {
    notice_ = Localization::Get(key);
    refreshLabel();
}

bool TipPanel::blockToTake() const {
    const tavrel* holder = tavrel::inScene();
    return holder && holder->blockAt(GameRun::current().board.hintBlock());
}

void TipPanel::showTip() {
    GameRun& run = GameRun::current();
    const tavrel* holder = tavrel::inScene();
    SceneObject* grid = Engine::current().find("gridContainer");
    if (!holder || !grid || !blockToTake()) return;
    SceneObject* chosen = holder->blockAt(run.takeHint());  // a hint is not taken back: the undo history ends here
    if (!chosen) return;
    if (GameScreen* screen = run.data.main.get()) screen->refreshView();
    if (grid->childCount() == 3 && run.data.tipRemain >= 1) setButtonInteractable("btnTip", false);
    Engine::current().destroy(chosen);
    const engine::Vec3 p = chosen->worldPosition();
    const auto* sprite = chosen->get<engine::Sprite>();
    const engine::Rect r = sprite ? sprite->renderedBounds() : engine::Rect{p.x, p.y, 0, 0};
    removedAt_ = {r.x + r.w / 2, r.y + r.h / 2, p.z};
}

void TipPanel::tipParticle() {
    if (SceneObject* particle = Particle.get()) {
        particle->setActive(false);
        particle->setWorldPosition(removedAt_);
        particle->setActive(true);
    }
    GameManager::getInstance().playSfx("tip");
    if (GameRun::current().settings.reducedMotion())
        shortfade::run(kShakeFadeDepth, {});  // a brief dimming in place of the shake
    else if (auto* camera = shake ? shake->get<CameraManager>() : nullptr)
        camera->startShake(1, 1);
}

// The shop panel.
#include "screens/PanelBuyCoin.h"

#include "core/GameRun.h"
#include "engine/scene/Registry.h"
#include "sdk/Overlay.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::SceneObject;

namespace {
// The label of a named child of an object, written with a localized text.
void setChildLabel(SceneObject* parent, const std::string& childName, const std::string& key) {
    SceneObject* child = parent ? parent->findInSubtree(childName) : nullptr;
    labels::set(child, Localization::Get(key));
}
}  // namespace

// Takes the input lock, but only close releases it. Hide the shop through close, therefore, and
// not by deactivating the object alone, or the lock stays held.
void PanelBuyCoin::onEnabled() {
    GameRun& run = GameRun::current();
    run.data.isLock = true;
    cover_ = run.changes.cover("shop", this, [this] { close(); });
}

// Gives back the cover taken in onEnabled, so each showing of the shop has a cover of its own.
void PanelBuyCoin::onDisabled() {
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
}

void PanelBuyCoin::onFirstFrame() {
    panel = sceneObject()->findChild("panel");
    initView();
}

void PanelBuyCoin::initView() {
    setChildLabel(panel.get(), "title", "titleShop");
    setChildLabel(panel.get(), "btnClose", "btnClose");
    auto& e = engine::Engine::current();
    for (int n = 0; n < 3; ++n) {
        SceneObject* row = e.find("row" + std::to_string(n));
        // The keys are built from the row number: row 1 uses "price1" and "price1Tip". The free
        // row has its own keys and is labelled after the loop.
        setChildLabel(row, "lbPrice", "price" + std::to_string(n));
        setChildLabel(row, "lbDetail", "price" + std::to_string(n) + "Tip");
    }
    SceneObject* free = e.find("row3");
    setChildLabel(free, "lbPrice", "free");
    setChildLabel(free, "lbDetail", "freeCoin");
}

void PanelBuyCoin::OnClick2(SceneObject* g) {
    auto& gm = GameManager::getInstance();
    gm.playSfx("click");
    const std::string name = g ? g->name : "";
    if (name == "btnBuyCoin") {
        gm.playSfx("click");
        // The buy buttons share one name, so the row is recognised by the parent's name. The
        // object cannot be null here, since its name has matched.
        const bool freeRow = g->parent() && g->parent()->name == "row3";
        if (!freeRow) {
            say("shopUnavailable");
            return;
        }
        if (SceneObject* rewards = engine::Engine::current().find("GoogleAdsRewards"))
            engine::Registry::instance().call(rewards, "GoogleAdsRewards", "ShowMV", nullptr);
        // The call's result is not used; whether an ad overlay is now open tells if a video
        // started. If so, the shop closes beneath it, otherwise the player is told there is none.
        if (sdk::overlayOpen(sdk::kAdPrefix))
            close();  // the video covers the screen; its hints are there when it closes
        else
            say("noVideo");
    }
    if (name == "notice") g->setActive(false);
    if (name == "btnClose") {
        gm.playSfx("click");
        close();
    }
}

void PanelBuyCoin::close() {
    // Hidden along with the shop, so that an old message is not still up the next time the shop
    // opens.
    if (SceneObject* notice = panel ? panel->findChild("notice") : nullptr) notice->setActive(false);
    sceneObject()->setActive(false);
    GameData::getInstance().isLock = false;
}

// Without a "notice" child the message is dropped silently. A second message replaces the text of
// the first.
void PanelBuyCoin::say(const std::string& key) {
    SceneObject* notice = panel ? panel->findChild("notice") : nullptr;
    if (!notice) return;
    notice->setActive(true);
    labels::set(notice, Localization::Get(key));
}

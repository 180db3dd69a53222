// The settings panel.
#include "screens/SettingsPanel.h"

#include "core/GameRun.h"
#include "engine/ui/Image.h"
#include "screens/AdsConsentBar.h"

using engine::SceneObject;

namespace {
// A switch shows its "on" label on a green button, or its "off" label on a grey one.
void showSwitch(SceneObject* panel, const std::string& name, bool on) {
    SceneObject* button = panel->findInSubtree(name);
    // A button, picture or label that the layout lacks is skipped, so the remaining parts are
    // still set.
    if (!button) return;
    if (auto* image = button->get<engine::Image>()) image->picture = on ? "art/button_green" : "art/button_grey";
    // Both labels are set on each call, in opposite senses, so a label left from the earlier state
    // is hidden as the other appears.
    if (SceneObject* label = button->findChild("on")) label->setActive(on);
    if (SceneObject* label = button->findChild("off")) label->setActive(!on);
}
}  // namespace

void SettingsPanel::open() {
    GameManager::getInstance().playSfx("click");
    sceneObject()->setActive(true);
    showSwitches();
    // A non-zero cover_ means the cover is already held, so opening an open panel only refreshes
    // its switches. The cover is given close() as its own way to take the panel down.
    if (!cover_) cover_ = GameRun::current().changes.cover("settings", this, [this] { close(); });
}

void SettingsPanel::close() {
    sceneObject()->setActive(false);
    GameRun::current().changes.uncover(cover_);
    // Back to 0, or the next open() would take no cover.
    cover_ = 0;
}

void SettingsPanel::switchAds() {
    turn([](PlayerSettings& s) { s.choosePersonalisedAds(!s.personalisedAds()); });
    AdsConsentBar::hideInScene();  // answered here: the bar at the foot of the menu has done its work
}

void SettingsPanel::switchMotion() {
    turn([](PlayerSettings& s) { s.chooseReducedMotion(!s.reducedMotion()); });
}

void SettingsPanel::switchText() {
    turn([](PlayerSettings& s) { s.chooseLargerText(!s.largerText()); });
}

void SettingsPanel::turn(const std::function<void(PlayerSettings&)>& change) {
    // The change comes first because showSwitches() reads the same settings back: the buttons show
    // what the settings now hold, not what was asked for.
    change(GameRun::current().settings);
    GameManager::getInstance().playSfx("click");
    showSwitches();
}

void SettingsPanel::showSwitches() {
    const PlayerSettings& settings = GameRun::current().settings;
    showSwitch(sceneObject(), "btnSettingsAds", settings.personalisedAds());
    showSwitch(sceneObject(), "btnSettingsMotion", settings.reducedMotion());
    showSwitch(sceneObject(), "btnSettingsText", settings.largerText());
}

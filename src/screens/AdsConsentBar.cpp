// The ads consent bar.
#include "screens/AdsConsentBar.h"

#include "core/GameRun.h"

// Keeps the bar on screen only while the settings hold no answer; either button stores the choice
// and hides it.
void AdsConsentBar::onEnabled() {
    if (GameRun::current().settings.adsConsentAnswered()) sceneObject()->setActive(false);
}

void AdsConsentBar::agree() { answer(true); }
void AdsConsentBar::decline() { answer(false); }

void AdsConsentBar::answer(bool personalised) {
    GameManager::getInstance().playSfx("click");
    GameRun::current().settings.choosePersonalisedAds(personalised);
    sceneObject()->setActive(false);
}

void AdsConsentBar::hideInScene() {
    // Does nothing when find returns null, so callers need not check for the bar first.
    if (engine::SceneObject* bar = engine::Engine::current().find(kObjectName)) bar->setActive(false);
}

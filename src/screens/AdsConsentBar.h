// The ads consent bar at the foot of the main menu: a plain yes or no to personalised ads, shown until the player
// answers (here or in the settings). It covers no control and asks nothing of the player, who may play on without an
// answer: ads are then asked for without personalisation.
#pragma once

#include "engine/runtime/Engine.h"

class AdsConsentBar : public engine::ComponentOf<AdsConsentBar> {
public:
    static constexpr const char* kTypeName = "AdsConsentBar";
    static constexpr const char* kObjectName = "adsConsentBar";

    // Hides the bar once the player has answered.
    void onEnabled() override;
    // The answers ("btnConsentYes", "btnConsentNo"): kept, and the bar goes.
    void agree();
    void decline();
    // Hides the bar of the loaded main menu, if it is shown.
    static void hideInScene();

private:
    void answer(bool personalised);
};

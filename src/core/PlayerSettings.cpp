// The player's settings: read from and kept in the save, applied to the engine, published.
#include "core/PlayerSettings.h"

#include <string>

#include "core/Progress.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

namespace {
// Answers each setting from the save on demand, so a choice is seen by the next getter without any
// copy to refresh. The system's motion preference is the exception: it is read once at
// construction and used while the player has made no choice. Larger text is the one choice that
// calls apply(), because the engine holds the scale and must be told.
const char* onOff(bool on) { return on ? "on" : "off"; }
}  // namespace

PlayerSettings::PlayerSettings(Progress& progress)
    : progress_(progress), systemWantsLessMotion_(engine::platform::prefersReducedMotion()) {}

bool PlayerSettings::adsConsentAnswered() const { return progress_.adsConsent().has_value(); }

bool PlayerSettings::personalisedAds() const { return progress_.adsConsent().value_or(false); }

void PlayerSettings::choosePersonalisedAds(bool yes) {
    progress_.keepAdsConsent(yes);
    engine::log::info(std::string("settings: personalised ads ") + onOff(yes));
}

bool PlayerSettings::reducedMotion() const { return progress_.reducedMotion().value_or(systemWantsLessMotion_); }

void PlayerSettings::chooseReducedMotion(bool on) {
    progress_.keepReducedMotion(on);
    engine::log::info(std::string("settings: reduced motion ") + onOff(on));
}

bool PlayerSettings::largerText() const { return progress_.largerText(); }

void PlayerSettings::chooseLargerText(bool on) {
    progress_.keepLargerText(on);
    engine::log::info(std::string("settings: larger text ") + onOff(on));
    apply();
}

void PlayerSettings::apply() {
    engine::setTextScale(largerText() ? kLargerTextScale : 1);
    if (!engine::Engine::exists()) return;
    // The engine keeps the provider, which may be called after this object is gone; the lambda
    // tests life before it touches the captured this.
    std::weak_ptr<int> life = life_;
    engine::Engine::current().publish("settings", [life, this] { return life.expired() ? nlohmann::json() : published(); });
}

nlohmann::json PlayerSettings::published() const {
    // personalisedAds() is false for a refusal and for no answer alike, so the answered test comes
    // first to tell them apart.
    return {{"adsConsent", adsConsentAnswered() ? (personalisedAds() ? "personalised" : "nonPersonalised") : "unanswered"},
            {"reducedMotion", reducedMotion()},
            {"largerText", largerText()},
            {"chosenLanguage", progress_.language().value_or("")}};
}

// The player's settings beside sound and language: personalised ads or not, reduced motion and larger text. They are
// read from the save, kept there at each change, put to work in the run, and published in the exit dump's state.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

class Progress;

class PlayerSettings {
public:
    // How much larger the texts are drawn with larger text on (each label as far as its rectangle allows).
    static constexpr float kLargerTextScale = 1.2f;

    // The settings of a run over its save; reduced motion starts as the system asks until the player chooses.
    explicit PlayerSettings(Progress& progress);

    // True once the player has answered whether ads may be personalised.
    bool adsConsentAnswered() const;
    // Whether ads may be personalised: only once the player agreed (never before an answer).
    bool personalisedAds() const;
    void choosePersonalisedAds(bool yes);
    // Short fades in place of slides and shakes.
    bool reducedMotion() const;
    void chooseReducedMotion(bool on);
    bool largerText() const;
    void chooseLargerText(bool on);

    // Puts the settings to work in the engine (the text scale) and publishes "settings" in the dump's state; every
    // screen's start calls it.
    void apply();
    // What the dump's state gives under "settings".
    nlohmann::json published() const;

private:
    Progress& progress_;
    bool systemWantsLessMotion_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // a published provider outliving the run finds it gone
};

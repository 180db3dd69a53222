// The banner: starts the SDK and shows a banner at the bottom of the screen, which the game leaves there (requested
// again when the player's ads consent changes).
#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "sdk/Ads.h"

class GoogleAdsBanner : public engine::ComponentOf<GoogleAdsBanner> {
public:
    static constexpr const char* kTypeName = "GoogleAdsBanner";

    std::unique_ptr<sdk::BannerView> bannerView;
    int DEVE_NOW = 1;  // not 0: the game's own ad unit; 0: the SDK's test unit

    GoogleAdsBanner() = default;
    GoogleAdsBanner(const GoogleAdsBanner& other) : ComponentOf(other), DEVE_NOW(other.DEVE_NOW) {}

    // Starts the SDK (its completion is not awaited), then RequestBanner.
    void onCreated() override;
    // Replaces the banner with a new smart banner at the bottom, loads and shows it.
    void RequestBanner();
    // A change of the player's consent: the banner is requested again under it.
    void onFrame() override;
    void BannerViewDestroy();

private:
    bool requestedNonPersonalized_ = false;  // what the banner shown was requested with
};

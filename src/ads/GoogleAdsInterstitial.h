// The interstitial: keeps one loaded and shows it on every third request (the level-complete panel's next).
#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/scene/Event.h"
#include "sdk/Ads.h"

class GoogleAdsInterstitial : public engine::ComponentOf<GoogleAdsInterstitial> {
public:
    static constexpr const char* kTypeName = "GoogleAdsInterstitial";

    engine::Event OnOpeningAd;  // raised when the interstitial opens (listeners set in the scene)
    engine::Event OnClosedAd;   // raised when it is closed
    std::unique_ptr<sdk::InterstitialAd> interstitial;
    int DEVE_NOW = 1;             // not 0: the game's own ad unit; 0: the SDK's test unit
    int showAdSpan = 3;           // requests per shown interstitial
    static int nowGameOverCount;  // requests since the last one shown: for the whole run, in memory only

    GoogleAdsInterstitial() = default;
    GoogleAdsInterstitial(const GoogleAdsInterstitial& other)
        : ComponentOf(other),
          OnOpeningAd(other.OnOpeningAd),
          OnClosedAd(other.OnClosedAd),
          DEVE_NOW(other.DEVE_NOW),
          showAdSpan(other.showAdSpan) {}

    void onCreated() override { RequestInterstitial(); }
    void onDestroyed() override { DestroyInterstitialAd(); }
    void remapReferences(const engine::CopyMap& map) override {
        OnOpeningAd.remapReferences(map);
        OnClosedAd.remapReferences(map);
    }

    // Creates and loads a new interstitial.
    void RequestInterstitial();
    // Counts a request; shows the loaded interstitial once showAdSpan requests have been counted.
    void InterstitialShow();
    void DestroyInterstitialAd();

    // The SDK's events, run on the main thread.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const sdk::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
};

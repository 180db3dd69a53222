// The rewarded video for hints: keeps one video loaded, shows it on request, and adds two hints when it
// was watched to the end.
#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "sdk/Ads.h"

class GoogleAdsRewards : public engine::ComponentOf<GoogleAdsRewards> {
public:
    static constexpr const char* kTypeName = "GoogleAdsRewards";
    static constexpr int kHintsPerVideo = 2;

    std::unique_ptr<sdk::RewardedAd> rewardedAd;  // the current video; replaced on every load
    bool reward_flg = false;                      // the player earned the reward of the video being shown
    bool MV_flg = true;                           // a show request that finds no video may start a load
    int DEVE_NOW = 1;                             // not 0: the game's own ad unit; 0: the SDK's test unit

    GoogleAdsRewards() = default;
    // A copy makes its own video when it is created.
    GoogleAdsRewards(const GoogleAdsRewards& other) : ComponentOf(other), DEVE_NOW(other.DEVE_NOW) {}

    void onCreated() override { AdsMngInitialize_Org(); }
    void onDestroyed() override;

    // Creates and loads a new video.
    void AdsMngInitialize_Org();
    // Shows the loaded video, or starts one load when none is pending.
    void ShowMV();
    // Adds two hints, stores them and refreshes the game screen.
    void Reward_Exe();

    // The SDK's events, run on the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const sdk::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const sdk::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const sdk::Reward& reward);
};

// The rewarded video for hints.
#include "ads/GoogleAdsRewards.h"

#include "ads/AdsSdk.h"
#include "core/GameRun.h"
#include "core/GameScreen.h"
#include "engine/runtime/Log.h"

// Pays hints in two steps: the earned-reward event only sets reward_flg, and the close event then
// pays through Reward_Exe and loads the next video. ShowMV clears MV_flg when it starts a load,
// and the loaded and failure events set it again, so repeated presses in between start no second
// load.
void GoogleAdsRewards::AdsMngInitialize_Org() {
    sdk::MobileAds* sdk = ads::mobileAds();
    if (!sdk) return;
    if (rewardedAd) rewardedAd->destroy();
    sdk::RewardedAdEvents events;
    events.loaded = ads::onMainThread(this, &GoogleAdsRewards::HandleRewardedAdLoaded);
    events.failedToLoad = ads::onMainThread(this, &GoogleAdsRewards::HandleRewardedAdFailedToLoad);
    events.opening = ads::onMainThread(this, &GoogleAdsRewards::HandleRewardedAdOpening);
    events.failedToShow = ads::onMainThread(this, &GoogleAdsRewards::HandleRewardedAdFailedToShow);
    events.closed = ads::onMainThread(this, &GoogleAdsRewards::HandleRewardedAdClosed);
    events.userEarnedReward = ads::onMainThread(this, &GoogleAdsRewards::HandleUserEarnedReward);
    rewardedAd = sdk->createRewardedAd(ads::adUnit("rewarded", DEVE_NOW), std::move(events));
    rewardedAd->load(ads::adRequest());
    engine::log::info("Load開始");
}

void GoogleAdsRewards::onDestroyed() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd.reset();
}

void GoogleAdsRewards::ShowMV() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    if (MV_flg) {
        AdsMngInitialize_Org();
        // The new load's events are queued for a later frame, so none can set the flag before it
        // is cleared here.
        MV_flg = false;
    }
}

void GoogleAdsRewards::HandleRewardedAdLoaded() {
    engine::log::info("Load成功");
    MV_flg = true;
}

void GoogleAdsRewards::HandleRewardedAdFailedToLoad(const sdk::AdError&) {
    engine::log::info("Load失敗");
    MV_flg = true;
}

void GoogleAdsRewards::HandleRewardedAdOpening() { engine::log::info("広告開始"); }

void GoogleAdsRewards::HandleRewardedAdFailedToShow(const sdk::AdError&) {
    engine::log::info("広告失敗");
    MV_flg = true;
}

void GoogleAdsRewards::HandleRewardedAdClosed() {
    engine::log::info("広告終了");
    // Closed without a reward: nothing is paid or loaded here, and a later ShowMV that finds no
    // loaded video can start the load.
    if (!reward_flg) return;
    Reward_Exe();
    AdsMngInitialize_Org();
    // Left set, it would pay for the next video even if that one was closed early.
    reward_flg = false;
}

void GoogleAdsRewards::HandleUserEarnedReward(const sdk::Reward&) { reward_flg = true; }

void GoogleAdsRewards::Reward_Exe() {
    GameRun& run = GameRun::current();
    auto& g = run.data;
    g.tipRemain += kHintsPerVideo;
    // Stores the new total, not the amount added: 1 hint left becomes 3.
    run.progress.keepHints(g.tipRemain);
    if (GameScreen* screen = g.main.get()) screen->refreshView();
}

// The interstitial and its every-third-request rule.
#include "ads/GoogleAdsInterstitial.h"

#include "ads/AdsSdk.h"
#include "engine/runtime/Log.h"

// Runs a cycle of load, show, close and reload: RequestInterstitial replaces the ad and routes its
// SDK events to the handlers, InterstitialShow shows it when one is due, and the close handler
// starts the next load. The counter is static, so copies of the component share it and a new one
// carries on the count.
int GoogleAdsInterstitial::nowGameOverCount = 0;

void GoogleAdsInterstitial::RequestInterstitial() {
    sdk::MobileAds* sdk = ads::mobileAds();
    if (!sdk) return;
    DestroyInterstitialAd();
    sdk::FullScreenAdEvents events;
    events.loaded = ads::onMainThread(this, &GoogleAdsInterstitial::HandleOnAdLoaded);
    events.failedToLoad = ads::onMainThread(this, &GoogleAdsInterstitial::HandleOnAdFailedToLoad);
    events.opening = ads::onMainThread(this, &GoogleAdsInterstitial::HandleOnAdOpened);
    events.closed = ads::onMainThread(this, &GoogleAdsInterstitial::HandleOnAdClosed);
    events.leavingApplication = ads::onMainThread(this, &GoogleAdsInterstitial::HandleOnAdLeavingApplication);
    interstitial = sdk->createInterstitialAd(ads::adUnit("interstitial", DEVE_NOW), std::move(events));
    interstitial->load(ads::adRequest());
    engine::log::info("インステロード成功！");
}

void GoogleAdsInterstitial::InterstitialShow() {
    ++nowGameOverCount;
    // The count is kept when no ad is ready, so a due ad is only put off: with showAdSpan 3, calls
    // 1 and 2 just count, and if call 3 finds nothing loaded, call 4 shows the ad if it has loaded
    // by then.
    if (nowGameOverCount < showAdSpan || !interstitial || !interstitial->isLoaded()) return;
    nowGameOverCount = 0;
    interstitial->show();
    engine::log::info("インステショウ成功！");
}

void GoogleAdsInterstitial::DestroyInterstitialAd() {
    if (interstitial) interstitial->destroy();
    interstitial.reset();
}

void GoogleAdsInterstitial::HandleOnAdLoaded() { engine::log::info("HandleAdLoaded event received"); }

void GoogleAdsInterstitial::HandleOnAdFailedToLoad(const sdk::AdError& error) {
    engine::log::info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void GoogleAdsInterstitial::HandleOnAdOpened() {
    engine::log::info("HandleAdOpened event received");
    OnOpeningAd.invoke(sceneObject());
}

void GoogleAdsInterstitial::HandleOnAdClosed() {
    engine::log::info("HandleAdClosed event received");
    // Listeners run while the closed ad still exists; it is destroyed after them.
    OnClosedAd.invoke(sceneObject());
    DestroyInterstitialAd();
    engine::log::info("インステデストロイ成功！");
    RequestInterstitial();
}

void GoogleAdsInterstitial::HandleOnAdLeavingApplication() { engine::log::info("HandleAdLeavingApplication event received"); }

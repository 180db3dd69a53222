// The bottom banner.
#include "ads/GoogleAdsBanner.h"

#include "ads/AdsSdk.h"

// Keeps one bottom banner in step with the player's consent: each frame compares the consent with
// the flag stored at the last request and replaces the banner when they differ.
void GoogleAdsBanner::onCreated() {
    if (sdk::MobileAds* sdk = ads::mobileAds()) sdk->initialize({});
    RequestBanner();
}

void GoogleAdsBanner::RequestBanner() {
    sdk::MobileAds* sdk = ads::mobileAds();
    if (!sdk) return;
    BannerViewDestroy();
    bannerView = sdk->createBannerView(ads::adUnit("banner", DEVE_NOW), sdk::AdSize::SmartBanner, sdk::AdPosition::Bottom, {});
    const sdk::AdRequest request = ads::adRequest();
    // Without this update onFrame would request a new banner every frame after a change.
    requestedNonPersonalized_ = request.nonPersonalized();
    bannerView->load(request);
    bannerView->show();
}

void GoogleAdsBanner::onFrame() {
    if (bannerView && ads::nonPersonalizedOnly() != requestedNonPersonalized_) RequestBanner();
}

void GoogleAdsBanner::BannerViewDestroy() {
    if (bannerView) bannerView->destroy();
    bannerView.reset();
}

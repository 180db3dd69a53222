// The SDK of the run and the ad units from the settings.
#include "ads/AdsSdk.h"

#include "core/GameRun.h"
#include "util/Settings.h"

namespace ads {
namespace {
// Holds the run's one SDK pointer in a function-local static, and reads ad units and consent
// afresh on each call.
std::shared_ptr<sdk::MobileAds>& current() {
    static std::shared_ptr<sdk::MobileAds> s;
    return s;
}
}  // namespace

void useSdk(std::shared_ptr<sdk::MobileAds> sdk) { current() = std::move(sdk); }
// The pointer is borrowed: a later useSdk can release the SDK behind it, so fetch it for each use.
sdk::MobileAds* mobileAds() { return current().get(); }

std::string adUnit(const std::string& format, int deveNow) {
    return settings::text((deveNow != 0 ? "ads/units/" : "ads/testUnits/") + format);
}

bool nonPersonalizedOnly() { return !GameRun::current().settings.personalisedAds(); }

sdk::AdRequest adRequest() {
    sdk::AdRequest request;
    if (nonPersonalizedOnly()) request.extras.emplace(sdk::kNonPersonalizedAdsExtra, sdk::kYes);
    return request;
}

}  // namespace ads

// The stand-in SDK object: its settings, its start, and the ads it makes.
#include "sdk/StandInAds.h"

#include "sdk/BannerStandIn.h"
#include "sdk/CallbackThread.h"
#include "sdk/EventOutlet.h"
#include "sdk/FullScreenStandIn.h"
#include "sdk/SettingsReader.h"

namespace sdk {

// Turns a JSON object into checked settings and hands those settings, with one shared callback
// thread, to the ads it makes. Rewarded ads and interstitials come from the same full-screen
// template, told apart by its parameter and a flag, while banners have a class of their own. The
// object's own outlet carries just the completion of initialize().
AdsSettings AdsSettings::fromJson(const nlohmann::json& settings) {
    AdsSettings s;
    SettingsReader read(settings, "ads stand-in settings");
    read.seconds("initDelay", s.initDelay);
    read.seconds("loadDelay", s.loadDelay);
    read.seconds("eventDelay", s.eventDelay);
    read.flag("fill", s.fill);
    read.integer("loadErrorCode", s.loadErrorCode);
    read.text("loadErrorMessage", s.loadErrorMessage);
    read.seconds("rewardSeconds", s.rewardSeconds);
    read.text("rewardType", s.rewardType);
    read.amount("rewardAmount", s.rewardAmount);
    read.choice("rewardOutcome", s.rewardOutcome,
                {{"watchedToEnd", RewardOutcome::WatchedToEnd}, {"failsToShow", RewardOutcome::FailsToShow}});
    read.finish();
    return s;
}

// thread_ is declared before outlet_, so it is already made when the outlet receives it; swapping
// the two members would read thread_ before it exists.
StandInAds::StandInAds(AdsSettings settings)
    : settings_(std::move(settings)), thread_(std::make_shared<CallbackThread>()), outlet_(std::make_unique<EventOutlet>(thread_)) {}

// Defined here because unique_ptr needs the complete EventOutlet, which the header only declares.
StandInAds::~StandInAds() = default;

void StandInAds::initialize(std::function<void()> done) { outlet_->raise(settings_.initDelay, std::move(done)); }

std::unique_ptr<RewardedAd> StandInAds::createRewardedAd(const std::string& adUnitId, RewardedAdEvents events) {
    return std::make_unique<FullScreenStandIn<RewardedAd>>("Rewarded video", true, adUnitId, std::move(events), settings_, thread_);
}

std::unique_ptr<InterstitialAd> StandInAds::createInterstitialAd(const std::string& adUnitId, FullScreenAdEvents events) {
    RewardedAdEvents withoutReward;
    // Only the shared base part is filled in; whatever RewardedAdEvents adds keeps its default.
    static_cast<FullScreenAdEvents&>(withoutReward) = std::move(events);
    return std::make_unique<FullScreenStandIn<InterstitialAd>>("Interstitial", false, adUnitId, std::move(withoutReward), settings_,
                                                               thread_);
}

std::unique_ptr<BannerView> StandInAds::createBannerView(const std::string& adUnitId, AdSize, AdPosition, BannerEvents events) {
    return std::make_unique<BannerStandIn>(adUnitId, std::move(events), settings_, thread_);
}

}  // namespace sdk

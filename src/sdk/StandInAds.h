// Our stand-in for the mobile ads SDK: its behaviour settings and the SDK object that makes the stand-in ads.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/Ads.h"

namespace sdk {

class CallbackThread;
class EventOutlet;

// Error codes of the stand-in's own failures. A load that fails by setting reports the settings' code instead.
namespace ad_error {
inline constexpr int kInternal = 0;        // a rewarded ad set to fail to show
inline constexpr int kInvalidRequest = 1;  // a load with an empty ad unit id
inline constexpr int kNoFill = 3;          // the default code of a failed load
inline constexpr int kNotReady = 4;        // show before the ad loaded, or after it was shown
inline constexpr int kAlreadyShowing = 5;  // show while another full-screen ad covers the screen
inline constexpr int kNoScreen = 6;        // show without an engine to draw on
}  // namespace ad_error

// What a rewarded ad does when shown.
enum class RewardOutcome {
    WatchedToEnd,  // it shows, counts down, and grants its reward only once watched to the end
    FailsToShow,   // show raises failedToShow
};

// How the stand-in ads behave. JSON keys are the field names.
struct AdsSettings {
    double initDelay = 0.5;                     // seconds from initialize to its completion
    double loadDelay = 1;                       // seconds from a load to its outcome
    double eventDelay = 0;                      // seconds from a show, a reward or a close to its event
    bool fill = true;                           // loads succeed; false: they fail with the error below
    int loadErrorCode = ad_error::kNoFill;      // the error of a failed load
    std::string loadErrorMessage = "No fill.";  // and its message
    double rewardSeconds = 5;                   // how long a rewarded ad has to be watched, in engine frame time
    std::string rewardType = "reward";          // the reward a rewarded ad grants
    double rewardAmount = 1;
    RewardOutcome rewardOutcome = RewardOutcome::WatchedToEnd;

    friend bool operator==(const AdsSettings&, const AdsSettings&) = default;

    // The settings of a JSON object; unknown keys and bad values get a log line and keep their default.
    static AdsSettings fromJson(const nlohmann::json& settings);
};

// The stand-in SDK. Its events and completions come from a thread of its own; its full-screen ads and its
// banner are engine objects on the main thread (see sdk/Overlay.h for their names).
class StandInAds final : public MobileAds {
public:
    // Starts the stand-in's thread; the ads it makes behave by these settings.
    explicit StandInAds(AdsSettings settings = {});
    // Drops the initialisation's completion if it has not come yet; the ads it made live on.
    ~StandInAds() override;

    // The SDK's operations (sdk/Ads.h): initialisation completes after initDelay, loads after loadDelay.
    void initialize(std::function<void()> done) override;
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId, RewardedAdEvents events) override;
    std::unique_ptr<InterstitialAd> createInterstitialAd(const std::string& adUnitId, FullScreenAdEvents events) override;
    std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, AdPosition position,
                                                 BannerEvents events) override;

    // The settings it was made with.
    const AdsSettings& settings() const { return settings_; }

private:
    AdsSettings settings_;
    std::shared_ptr<CallbackThread> thread_;
    std::unique_ptr<EventOutlet> outlet_;  // the initialisation's completion
};

}  // namespace sdk

// The mobile ads SDK as the game sees it: initialisation, rewarded ads, interstitials, banners and their events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sdk {

// Why a load or a show failed: the SDK's error code and its message.
struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded ad grants when it was watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

// The request extra that asks the ad network for ads that are not personalised, and its value for yes.
inline constexpr const char* kNonPersonalizedAdsExtra = "npa";
inline constexpr const char* kYes = "1";

// A request for an ad: the extras it carries to the ad network, key to value. Without kNonPersonalizedAdsExtra set to
// kYes the ads served may be personalised.
struct AdRequest {
    std::map<std::string, std::string> extras;

    // True when the request asks for non-personalised ads.
    bool nonPersonalized() const {
        const auto it = extras.find(kNonPersonalizedAdsExtra);
        return it != extras.end() && it->second == kYes;
    }
};

// Events of an interstitial or a rewarded ad. The SDK raises them from a thread of its own, never from inside
// the call that started them; an empty function is simply not subscribed. Handlers hand their work over to
// the main thread and never wait for it.
struct FullScreenAdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;                     // the ad now covers the screen
    std::function<void(const AdError&)> failedToShow;  // show had nothing to show, or the ad could not show
    std::function<void()> closed;                      // the player closed the ad; the game has the screen back
    std::function<void()> leavingApplication;          // the player followed the ad out of the game
};

// A rewarded ad's events: those of every full-screen ad, and the reward, raised once before closed when the
// ad was watched to the end.
struct RewardedAdEvents : FullScreenAdEvents {
    std::function<void(const Reward&)> userEarnedReward;
};

// A banner's events.
struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;  // the player pressed the banner and its page covers the screen
    std::function<void()> closed;   // the player came back from the banner's page
};

// One full-screen ad of one ad unit. Every operation is for the main thread. An ad shows once: once shown it
// is no longer loaded, and a new load fetches the next one.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Starts loading; loaded or failedToLoad follows. A load replaces one still in progress.
    virtual void load(const AdRequest& request) = 0;
    // True from the loaded event until the ad is shown or destroyed.
    virtual bool isLoaded() const = 0;
    // Covers the screen with the loaded ad (opening follows), or raises failedToShow.
    virtual void show() = 0;
    // Frees the ad: it leaves the screen and raises nothing more; no handler of it is running once this returns.
    virtual void destroy() = 0;
};

// An interstitial: a full-screen ad shown between levels.
class InterstitialAd : public FullScreenAd {};

// A rewarded ad: a full-screen video that grants its reward (userEarnedReward) when watched to the end.
class RewardedAd : public FullScreenAd {};

// Banner sizes. The smart banner spans the screen's width and is kBannerHeight tall.
enum class AdSize { SmartBanner };

// Where a banner sits on the screen.
enum class AdPosition { Bottom };

// The smart banner's height on the canvas's 1080 x 1920 reference, in canvas units: a phone banner's
// 50 density-independent pixels at the reference's 3 pixels each. Screens keep this band at the bottom free.
inline constexpr float kBannerHeight = 150;

// One banner of one ad unit. Every operation is for the main thread.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Starts loading; loaded or failedToLoad follows. A load replaces the banner's current ad.
    virtual void load(const AdRequest& request) = 0;
    // True from the loaded event until the banner is destroyed or loads again.
    virtual bool isLoaded() const = 0;
    // Puts the banner on the screen; it appears once loaded. A new banner is shown until hidden.
    virtual void show() = 0;
    // Takes the banner off the screen; it stays loaded.
    virtual void hide() = 0;
    // Frees the banner: it leaves the screen and raises nothing more; no handler of it is running once this returns.
    virtual void destroy() = 0;
};

// The SDK: its start and the ads it makes. The ads may outlive it.
class MobileAds {
public:
    virtual ~MobileAds() = default;
    // Starts the SDK; done follows from the SDK's thread. Ads may be created and loaded before it completes.
    virtual void initialize(std::function<void()> done) = 0;
    // A rewarded ad for an ad unit, raising the given events.
    virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId, RewardedAdEvents events) = 0;
    // An interstitial for an ad unit, raising the given events.
    virtual std::unique_ptr<InterstitialAd> createInterstitialAd(const std::string& adUnitId, FullScreenAdEvents events) = 0;
    // A banner of a size at a position on the screen for an ad unit, raising the given events.
    virtual std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, AdPosition position,
                                                         BannerEvents events) = 0;
};

}  // namespace sdk

// The stand-in interstitial and rewarded ads: a test ad over the whole screen until the player closes it.
#pragma once

#include <optional>

#include "sdk/AdLoader.h"

namespace sdk {

// Shows as an overlay (sdk/Overlay.h) with the names "AdOverlay", "AdClose", and "AdLearnMore" (raises
// leavingApplication). A rewarded one also shows "AdCountdown", counting settings.rewardSeconds of engine frame
// time down, and raises userEarnedReward once it reaches 0; a close before that raises only closed.
template <class Base>
class FullScreenStandIn final : public Base {
public:
    // kind names the ad on its screen and in log lines. Events of the interstitial leave userEarnedReward empty.
    FullScreenStandIn(std::string kind, bool rewarded, std::string unitId, RewardedAdEvents events, const AdsSettings& settings,
                      std::shared_ptr<CallbackThread> thread);
    ~FullScreenStandIn() override { destroy(); }

    // The ad's operations (sdk/Ads.h).
    void load(const AdRequest& request) override { loader_.load(request, events_.loaded, events_.failedToLoad); }
    bool isLoaded() const override { return loader_.isLoaded(); }
    void show() override;
    void destroy() override;

private:
    // Why the ad cannot show now, taking the loaded ad when it can.
    std::optional<AdError> takeForShowing();
    // Covers the screen with the ad's overlay.
    void openScreen();
    // Adds the reward countdown to the overlay.
    void addCountdown(engine::SceneObject* overlay);

    AdLoader loader_;
    RewardedAdEvents events_;
    bool rewarded_;
    engine::Handle<engine::SceneObject> overlay_;
};

}  // namespace sdk

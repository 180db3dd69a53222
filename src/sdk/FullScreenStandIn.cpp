// Showing a stand-in full-screen ad: the checks before it shows, its screen, the reward countdown, the close.
#include "sdk/FullScreenStandIn.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace sdk {
namespace {
using engine::SceneObject;

// Centred at the bottom with its pivot on its lower edge, so it spans 320 to 450 units up, above
// the 150 units a banner takes.
const Place kLearnMorePlace{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 320, 0}, {460, 130}};

// Counts a rewarded ad's watching time down in engine frame time (unscaled, so a paused game still counts,
// and replays with a fixed frame time land on the same frame), showing the whole seconds left.
class RewardCountdown : public engine::ComponentOf<RewardCountdown> {
public:
    static constexpr const char* kTypeName = "SdkRewardCountdown";

    float remaining = 0;              // seconds still to watch
    std::function<void()> onWatched;  // called once, when remaining reaches 0

    void onFirstFrame() override { showRemaining(); }
    void onFrame() override {
        if (watched_) return;
        engine::Engine::current().keepAnimating();  // the seconds shown change on time
        remaining -= engine::Engine::current().clock().realFrameSeconds;
        if (remaining > 0) return showRemaining();
        // Set before the callback, so later frames stop at the top and onWatched runs once.
        watched_ = true;
        sceneObject()->get<engine::Text>()->text = "Reward earned";
        if (onWatched) onWatched();
    }

private:
    // Rounds up, so 2.1 seconds left reads "3 s" and 0.2 reads "1 s": the label does not say 0
    // while time remains.
    void showRemaining() { sceneObject()->get<engine::Text>()->text = "Reward in " + std::to_string(int(std::ceil(remaining))) + " s"; }
    bool watched_ = false;
};
}  // namespace

template <class Base>
FullScreenStandIn<Base>::FullScreenStandIn(std::string kind, bool rewarded, std::string unitId, RewardedAdEvents events,
                                           const AdsSettings& settings, std::shared_ptr<CallbackThread> thread)
    : loader_(std::move(kind), std::move(unitId), settings, std::move(thread)), events_(std::move(events)), rewarded_(rewarded) {}

template <class Base>
void FullScreenStandIn<Base>::show() {
    if (loader_.closed()) return engine::log::warn("ads stand-in: a destroyed " + loader_.kind() + " was asked to show; ignored");
    // The error is copied into the event, which runs later on the callback thread, when this local
    // is gone.
    if (auto error = takeForShowing()) return loader_.raise(bound(events_.failedToShow, *error));
    // Queued before the overlay exists, so with the same delay it comes ahead of the closed event
    // that a press on Close queues.
    loader_.raise(events_.opening);
    openScreen();
}

template <class Base>
void FullScreenStandIn<Base>::destroy() {
    // Events stop before the screen goes. closeOverlay does not run the close callback, so
    // destroying a showing ad raises no closed event.
    loader_.close();
    closeOverlay(overlay_);
}

template <class Base>
std::optional<AdError> FullScreenStandIn<Base>::takeForShowing() {
    if (!engine::Engine::exists()) return AdError{ad_error::kNoScreen, "There is no screen to show the ad on."};
    if (overlayOpen(kAdPrefix)) return AdError{ad_error::kAlreadyShowing, "Another ad is showing."};
    // Comes after the checks above because take() uses the ad up: an ad refused by them stays
    // loaded and can be shown later. From here on it is spent, even when a rewarded ad then fails
    // to show.
    if (!loader_.take()) return AdError{ad_error::kNotReady, "The ad is not ready."};
    if (rewarded_ && loader_.settings().rewardOutcome == RewardOutcome::FailsToShow)
        return AdError{ad_error::kInternal, "The ad failed to show."};
    return std::nullopt;
}

template <class Base>
void FullScreenStandIn<Base>::openScreen() {
    SceneObject* overlay = openOverlay(testAdLook(loader_.description(loader_.kind())), [this] { loader_.raise(events_.closed); });
    overlay_ = overlay;
    addButton(overlay, "AdLearnMore", "Learn more", kLearnMorePlace, kAdAccent, kAdBackdrop,
              [this] { loader_.raise(events_.leavingApplication); });
    if (rewarded_) addCountdown(overlay);
}

template <class Base>
void FullScreenStandIn<Base>::addCountdown(SceneObject* overlay) {
    auto* countdown = addLabel(overlay, "AdCountdown", "", 64, acrossAt(-80, 120), kAdAccent)->sceneObject()->add<RewardCountdown>();
    countdown->remaining = float(loader_.settings().rewardSeconds);
    const Reward reward{loader_.settings().rewardType, loader_.settings().rewardAmount};
    // Once the overlay is asked to close, the countdown can no longer grant the reward, so a
    // reward is queued before closed or not at all.
    countdown->onWatched = whileOpen(overlay, [this, reward] { loader_.raise(bound(events_.userEarnedReward, reward)); });
}

// The member templates are defined in this file, so each base the ad is used with needs its
// instantiation here.
template class FullScreenStandIn<InterstitialAd>;
template class FullScreenStandIn<RewardedAd>;

}  // namespace sdk

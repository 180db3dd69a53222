// The mobile ads SDK the ad wrappers use, the ad units they ask for, and the hand-over of its events to the
// main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "sdk/Ads.h"

namespace ads {

// The SDK of the run (the app sets it at start; none: no ads, every wrapper does nothing).
void useSdk(std::shared_ptr<sdk::MobileAds> sdk);
sdk::MobileAds* mobileAds();

// The ad unit of a format ("rewarded", "interstitial", "banner"): the game's own (setting "ads/units/<format>")
// unless deveNow is 0, then the SDK's published test unit (setting "ads/testUnits/<format>").
std::string adUnit(const std::string& format, int deveNow);

// True until the player agreed to personalised ads.
bool nonPersonalizedOnly();
// A request for an ad as the player's consent allows: non-personalised while nonPersonalizedOnly().
sdk::AdRequest adRequest();

// An SDK event handler that runs `handler` on the main thread at the start of the next frame (with copies of
// its arguments), and only while the behaviour `owner` still exists; dropped once the engine is gone.
template <class Owner, class... Args>
std::function<void(Args...)> onMainThread(Owner* owner, void (Owner::*handler)(Args...)) {
    std::weak_ptr<engine::TaskQueue> queue = engine::Engine::current().taskQueue();
    engine::Handle<Owner> self(owner);
    return [queue, self, handler](Args... args) {
        engine::postTo(queue, [self, handler, args...] {
            if (Owner* o = self.get()) (o->*handler)(args...);
        });
    };
}

}  // namespace ads

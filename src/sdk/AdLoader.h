// What every stand-in ad shares: its unit id, the delayed outcome of a load, the loaded state, the test ad look.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/EventOutlet.h"
#include "sdk/Overlay.h"
#include "sdk/StandInAds.h"

namespace sdk {

// Owned by one stand-in ad on the main thread; its events go out through its outlet.
class AdLoader {
public:
    // kind names the ad in log lines and on its screens ("Interstitial").
    AdLoader(std::string kind, std::string unitId, const AdsSettings& settings, std::shared_ptr<CallbackThread> thread);

    // Starts a load for a request that replaces any before it (a log line says whether it asks for personalised ads);
    // loaded or failed follows after the load delay.
    void load(const AdRequest& request, std::function<void()> loaded, std::function<void(const AdError&)> failed);
    // True from the loaded event until the ad is taken or the loader closed.
    bool isLoaded() const;
    // Takes the loaded ad for showing: true when there was one; it is not loaded any more.
    bool take();
    // Raises an event after the event delay.
    void raise(std::function<void()> event) { outlet_.raise(settings_.eventDelay, std::move(event)); }
    // Drops the ad and every event not yet raised; waits for one that is being raised.
    void close();
    bool closed() const { return outlet_.closed(); }

    // What it was made with.
    const std::string& kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    const AdsSettings& settings() const { return settings_; }
    // What the ad's screen says of it: what it is, its ad unit and whether the last request allowed personalised ads.
    std::string description(const std::string& what) const;

private:
    // The loaded state, which load outcomes set on the callback thread.
    struct State {
        std::mutex mutex;
        uint64_t load = 0;  // the number of the latest load; outcomes of earlier ones are dropped
        bool loaded = false;
        // A new load; its number.
        uint64_t restart();
        // Records the outcome of load number n: false when a later load or a close replaced it.
        bool settle(uint64_t n, bool filled);
    };

    std::string kind_, unitId_;
    bool personalised_ = false;  // the last request allowed personalised ads
    AdsSettings settings_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    EventOutlet outlet_;
};

// The colours of a stand-in ad's screens: yellow letters and controls on a deep violet backdrop.
inline constexpr engine::Color kAdBackdrop{0.2f, 0.04f, 0.36f, 1};
inline constexpr engine::Color kAdAccent{1, 0.84f, 0, 1};

// The look of a stand-in ad's screen: "Test advertisement" in large letters, what it is in the small print.
OverlayLook testAdLook(const std::string& smallPrint);

}  // namespace sdk

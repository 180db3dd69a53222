// Delayed load outcomes of the stand-in ads: fill or failure by setting, failure for an empty unit id.
#include "sdk/AdLoader.h"

#include "engine/runtime/Log.h"

namespace sdk {
OverlayLook testAdLook(const std::string& smallPrint) { return {kAdPrefix, "Test advertisement", smallPrint, kAdBackdrop, kAdAccent}; }

uint64_t AdLoader::State::restart() {
    // Each load gets a new number, which makes the outcome of any earlier load stale.
    std::lock_guard lock(mutex);
    loaded = false;
    return ++load;
}

bool AdLoader::State::settle(uint64_t n, bool filled) {
    std::lock_guard lock(mutex);
    // If load 1 is still waiting when load 2 starts, the outcome of load 1 arrives with n = 1
    // against load = 2 and is dropped, so neither of its callbacks runs.
    if (n != load) return false;
    loaded = filled;
    return true;
}

AdLoader::AdLoader(std::string kind, std::string unitId, const AdsSettings& settings, std::shared_ptr<CallbackThread> thread)
    : kind_(std::move(kind)), unitId_(std::move(unitId)), settings_(settings), outlet_(std::move(thread)) {}

namespace {
const char* consentText(bool personalised) { return personalised ? "personalised ads" : "non-personalised ads"; }
}  // namespace

std::string AdLoader::description(const std::string& what) const {
    return what + ", ad unit " + unitId_ + ", " + consentText(personalised_);
}

void AdLoader::load(const AdRequest& request, std::function<void()> loaded, std::function<void(const AdError&)> failed) {
    if (closed()) {
        engine::log::warn("ads stand-in: a destroyed " + kind_ + " was asked to load; ignored");
        return;
    }
    // Remembered beyond this call, as description() names the consent of the latest load.
    personalised_ = !request.nonPersonalized();
    engine::log::info("ads stand-in: " + kind_ + " load for ad unit " + unitId_ + ", " + consentText(personalised_));
    AdError error{settings_.loadErrorCode, settings_.loadErrorMessage};
    if (unitId_.empty()) {
        engine::log::warn("ads stand-in: " + kind_ + " load with an empty ad unit id; it fails");
        // Replaces the error from the settings, so an empty id reports its own cause even when the
        // settings ask for a fill.
        error = {ad_error::kInvalidRequest, "The ad unit id is empty."};
    }
    const bool filled = settings_.fill && !unitId_.empty();
    // restart() runs here, as the step is built, not after the delay: an ad loaded earlier stops
    // counting as loaded at once, and a pending load is superseded.
    outlet_.raise(settings_.loadDelay,
                  [state = state_, n = state_->restart(), filled, error, loaded = std::move(loaded), failed = std::move(failed)] {
                      // The state is settled first and its lock released, so a callback already
                      // sees the new result and may call back into the loader.
                      if (!state->settle(n, filled)) return;
                      if (filled && loaded) loaded();
                      if (!filled && failed) failed(error);
                  });
}

bool AdLoader::isLoaded() const {
    std::lock_guard lock(state_->mutex);
    return state_->loaded;
}

// The test and the clearing share one lock, so a loaded ad is handed out once even if two threads
// ask together.
bool AdLoader::take() {
    std::lock_guard lock(state_->mutex);
    const bool was = state_->loaded;
    state_->loaded = false;
    return was;
}

void AdLoader::close() {
    outlet_.close();
    // Drops a loaded ad and makes the number of any pending load stale, so a late outcome cannot
    // mark a closed loader as loaded.
    state_->restart();
}

}  // namespace sdk

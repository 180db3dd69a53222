// The stand-in banner: a band across the bottom of the screen, marked as a test banner.
#pragma once

#include "sdk/AdLoader.h"

namespace sdk {

// Drawn as the persistent root "AdBanner" holding the band "AdBannerBand" (kBannerHeight tall, the screen's
// width, at its bottom), shown while the banner is loaded and not hidden. A press on the band opens the
// banner's page, an overlay (sdk/Overlay.h) closed by "AdClose": opening, then closed.
class BannerStandIn final : public BannerView {
public:
    // Builds the band, hidden until loaded, when an engine exists.
    BannerStandIn(std::string unitId, BannerEvents events, const AdsSettings& settings, std::shared_ptr<CallbackThread> thread);
    ~BannerStandIn() override { destroy(); }

    // The banner's operations (sdk/Ads.h).
    void load(const AdRequest& request) override { loader_.load(request, events_.loaded, events_.failedToLoad); }
    bool isLoaded() const override { return loader_.isLoaded(); }
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    void destroy() override;

private:
    // Builds the band's screen root, with a shower that keeps the band's visibility up to date.
    void buildBand();
    // Opens the banner's page over the screen, unless a full-screen ad is there already.
    void openPage();

    AdLoader loader_;
    BannerEvents events_;
    bool shown_ = true;
    engine::Handle<engine::SceneObject> band_, page_;
};

}  // namespace sdk

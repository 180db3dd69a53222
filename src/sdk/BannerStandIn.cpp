// The stand-in banner's band, shown while loaded and not hidden, and the page a press on it opens.
#include "sdk/BannerStandIn.h"

#include "engine/runtime/Engine.h"

namespace sdk {
namespace {
using engine::SceneObject;

const Place kBandPlace{{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kBannerHeight}};
const Place kBandInfoPlace{{0, 0}, {1, 0}, {0.5f, 0}, {0, 8, 0}, {-40, 40}};
constexpr float kBandInfoSize = 26;

// Shows or hides the band every frame as its banner asks. It sits on the banner's root, so it stops asking
// as soon as the banner closes the root.
class BannerBand : public engine::ComponentOf<BannerBand> {
public:
    static constexpr const char* kTypeName = "SdkBannerBand";

    engine::Handle<SceneObject> band;
    std::function<bool()> visible;

    void onFrame() override {
        if (sceneObject()->destroyRequested() || !band || !visible) return;
        if (const bool on = visible(); on != band->activeFlag()) band->setActive(on);
    }
};
}  // namespace

BannerStandIn::BannerStandIn(std::string unitId, BannerEvents events, const AdsSettings& settings, std::shared_ptr<CallbackThread> thread)
    : loader_("Banner", std::move(unitId), settings, std::move(thread)), events_(std::move(events)) {
    buildBand();
}

void BannerStandIn::destroy() {
    loader_.close();
    closeOverlay(band_);
    closeOverlay(page_);
}

void BannerStandIn::buildBand() {
    SceneObject* root = createScreenRoot("AdBanner");
    if (!root) return;
    band_ = root;
    SceneObject* band =
        addButton(root, "AdBannerBand", "Test banner", kBandPlace, kAdAccent, kAdBackdrop, [this] { openPage(); })->sceneObject();
    addLabel(band, "AdBannerInfo", "Banner, ad unit " + loader_.unitId(), kBandInfoSize, kBandInfoPlace, kAdBackdrop);
    band->setActive(false);
    auto* shower = root->add<BannerBand>();
    shower->band = band;
    shower->visible = [this] { return shown_ && loader_.isLoaded(); };
}

void BannerStandIn::openPage() {
    if (overlayOpen(kAdPrefix)) return;
    loader_.raise(events_.opening);
    page_ = openOverlay(testAdLook(loader_.description("Banner page")), [this] { loader_.raise(events_.closed); });
}

}  // namespace sdk

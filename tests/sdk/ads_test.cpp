// Stand-in ad loads and the SDK's start: outcomes by setting, raised later from the SDK's thread, never twice.
#include "SdkKit.h"

namespace {
using kit::EventLog;
using Strings = std::vector<std::string>;

// One ad of any kind, seen through what every kind has: load and "is it loaded?".
struct AnyAd {
    // A shared_ptr<void> made from a shared_ptr<Ad> still deletes the ad as its real type, so one
    // struct can own any kind. The functions beside it hold a plain pointer to that ad and may be
    // called only while an owner lives.
    std::shared_ptr<void> owner;
    std::function<void()> load;
    std::function<bool()> isLoaded;
    std::function<void()> destroy;
};

template <class Ad>
AnyAd anyAd(std::unique_ptr<Ad> ad) {
    // Taken before the move below, which leaves ad empty.
    Ad* raw = ad.get();
    return {std::shared_ptr<Ad>(std::move(ad)), [raw] { raw->load({}); }, [raw] { return raw->isLoaded(); }, [raw] { raw->destroy(); }};
}

struct Kind {
    const char* name;
    std::function<AnyAd(sdk::MobileAds&, const std::string& unit, EventLog&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the kind's name; otherwise it
// would print the bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const Kind kKinds[] = {
    {"rewarded", [](sdk::MobileAds& ads, const std::string& unit,
                    EventLog& log) { return anyAd(ads.createRewardedAd(unit, kit::recordingEvents(log))); }},
    {"interstitial", [](sdk::MobileAds& ads, const std::string& unit,
                        EventLog& log) { return anyAd(ads.createInterstitialAd(unit, kit::recordingEvents(log))); }},
    {"banner",
     [](sdk::MobileAds& ads, const std::string& unit, EventLog& log) {
         return anyAd(ads.createBannerView(unit, sdk::AdSize::SmartBanner, sdk::AdPosition::Bottom, kit::recordingBannerEvents(log)));
     }},
};

class AdLoads : public ::testing::TestWithParam<Kind> {
protected:
    // An ad of the kind under test, recording into log.
    AnyAd make(const std::string& unit) { return GetParam().make(*ads, unit, log); }
    // Loads another ad of the kind and waits for it: the thread has then run every outcome due before it.
    void waitForALaterLoad() {
        // Made by the same SDK object with the same load delay, so its outcome falls due after
        // those of earlier loads. It records into marker, which leaves log with the events of the
        // ad under test alone.
        AnyAd later = GetParam().make(*ads, "unit", marker);
        later.load();
        ASSERT_TRUE(marker.waitFor("loaded"));
    }
    static sdk::AdsSettings slowLoads() {
        auto settings = kit::quickAds();
        // Leaves time for a second load() or a destroy() while the first load is still in
        // progress.
        settings.loadDelay = 0.2;
        return settings;
    }

    kit::QuietLog quiet;
    EventLog log, marker;
    std::unique_ptr<sdk::StandInAds> ads = std::make_unique<sdk::StandInAds>(slowLoads());
};

TEST_P(AdLoads, AnOutcomeFollowsTheSettingsLaterFromTheSdkThread) {
    const struct {
        const char* name;
        bool fill;
        std::string unit;
        std::string event;
        bool loaded;
    } cases[] = {
        {"filled", true, "unit-1", "loaded", true},
        {"no fill", false, "unit-1", "failedToLoad:2:Network error.", false},
        {"empty unit id", true, "", "failedToLoad:1:The ad unit id is empty.", false},
    };
    for (const auto& c : cases) {
        auto settings = kit::quickAds();
        settings.fill = c.fill;
        // Set for every case: the filled ad must ignore the error, and the empty unit id must
        // report its own code 1 instead of this 2.
        settings.loadErrorCode = 2;
        settings.loadErrorMessage = "Network error.";
        ads = std::make_unique<sdk::StandInAds>(settings);
        log.clear();
        AnyAd ad = make(c.unit);
        ad.load();
        // Waits for any event and not for the expected one, so a wrong outcome shows up in the
        // comparison at once instead of after the full patience.
        ASSERT_TRUE(log.waitForCount(1)) << c.name;
        EXPECT_EQ(log.events(), Strings{c.event}) << c.name;
        EXPECT_EQ(ad.isLoaded(), c.loaded) << c.name;
        EXPECT_TRUE(log.noneFrom(std::this_thread::get_id())) << c.name;
    }
    EXPECT_TRUE(engine::log::contains("empty ad unit id"));
}

TEST_P(AdLoads, ALoadReplacesOneInProgressSoOnlyOneOutcomeArrives) {
    AnyAd ad = make("unit");
    ad.load();
    ad.load();
    waitForALaterLoad();
    // Two loads were started, yet the list holds one outcome even after a later load has finished.
    EXPECT_EQ(log.events(), Strings{"loaded"});
    EXPECT_TRUE(ad.isLoaded());
}

TEST_P(AdLoads, ADestroyedAdRaisesNothingMore) {
    AnyAd ad = make("unit");
    ad.load();
    ad.destroy();
    waitForALaterLoad();
    EXPECT_TRUE(log.events().empty());
    EXPECT_FALSE(ad.isLoaded());
    ad.load();  // a destroyed ad only logs
    EXPECT_TRUE(engine::log::contains("destroyed"));
}

TEST_P(AdLoads, AdsOutliveTheSdkObjectThatMadeThem) {
    AnyAd ad = make("unit");
    // The ad must itself keep alive whatever it needs to load and raise events, the thread
    // included.
    ads.reset();
    ad.load();
    ASSERT_TRUE(log.waitFor("loaded"));
    EXPECT_TRUE(ad.isLoaded());
}

// GoogleTest allows only letters, digits and underscores in these names and wants each to be
// unique, so a new kind's name must keep to that.
std::string kindName(const ::testing::TestParamInfo<Kind>& kind) { return kind.param.name; }
INSTANTIATE_TEST_SUITE_P(EveryKind, AdLoads, ::testing::ValuesIn(kKinds), kindName);

TEST(AdsStart, InitialisationCompletesLaterFromTheSdkThread) {
    EventLog log;
    sdk::StandInAds ads(kit::quickAds());
    ads.initialize(log.recorder("initialised"));
    ASSERT_TRUE(log.waitFor("initialised"));
    EXPECT_TRUE(log.noneFrom(std::this_thread::get_id()));
}

// A plain test without the headless screen, so no Engine exists while the ad is shown.
TEST(AdsStart, AFullScreenAdWithoutAnEngineFailsToShow) {
    EventLog log;
    sdk::StandInAds ads(kit::quickAds());
    auto ad = ads.createInterstitialAd("unit", kit::recordingEvents(log));
    ad->load({});
    ASSERT_TRUE(log.waitFor("loaded"));
    ad->show();
    ASSERT_TRUE(log.waitForCount(2));
    EXPECT_EQ(log.events(), (Strings{"loaded", "failedToShow:6:There is no screen to show the ad on."}));
    // A show refused for want of a screen keeps the ad, so it could be shown later.
    EXPECT_TRUE(ad->isLoaded());
}

}  // namespace

// Stand-in ads on a headless screen: the full-screen test ad, the rewarded countdown, the banner's band and page.
#include "SdkKit.h"
#include "engine/ui/Text.h"
#include "sdk/Overlay.h"

namespace {
using kit::EventLog;
using Strings = std::vector<std::string>;

class AdScreen : public kit::HeadlessScreen {
protected:
    // A loaded ad of a kind, recording its events.
    template <class Make>
    auto loaded(Make make) {
        // Earlier ads may already have left "loaded" in the log. With one there, before is 1 and
        // the wait is for the second; waiting for just one would return at once, with this ad
        // perhaps still loading.
        const long before = log.count("loaded");
        auto ad = make(kit::recordingEvents(log));
        ad->load({});
        EXPECT_TRUE(log.waitFor("loaded", before + 1));
        return ad;
    }
    std::unique_ptr<sdk::RewardedAd> loadedRewarded() {
        return loaded([&](sdk::RewardedAdEvents e) { return ads->createRewardedAd("rewarded-unit", std::move(e)); });
    }
    std::unique_ptr<sdk::InterstitialAd> loadedInterstitial() {
        // The same recorders serve both kinds: a rewarded ad's events are accepted where an
        // interstitial's are asked for.
        return loaded([&](sdk::RewardedAdEvents e) { return ads->createInterstitialAd("interstitial-unit", std::move(e)); });
    }
    std::string textOf(const std::string& name) const {
        const engine::SceneObject* o = eng->find(name);
        // A missing object gives a text that names it, so the comparison fails with a readable
        // message instead of using a null pointer. An object that is found must carry a Text.
        return o ? o->get<engine::Text>()->text : "(no " + name + ")";
    }
    // Waits for the closed event and then for the overlay to leave at the end of the next frame.
    void expectClosed() {
        EXPECT_TRUE(log.waitFor("closed"));
        frames(1);
        EXPECT_EQ(eng->find("AdOverlay"), nullptr);
    }

    EventLog log;
    std::unique_ptr<sdk::StandInAds> ads = std::make_unique<sdk::StandInAds>(kit::quickAds());
};

// The reward falls due after 2 s, as quickAds() sets it. Closed early, the ad has run 11 frames
// before the press and the press adds two more, which makes 1.3 s. The longer case is at 4.1 s
// before its press and must still grant the reward just once.
TEST_F(AdScreen, ARewardedAdGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    const struct {
        const char* name;
        float watched;  // seconds before the close control is pressed
        Strings events;
    } cases[] = {
        {"closed early", 1, {"loaded", "opening", "closed"}},
        {"watched to the end, then a while longer", 4, {"loaded", "opening", "reward:reward:1", "closed"}},
    };
    for (const auto& c : cases) {
        // The expected lists are complete, and expectClosed() would be satisfied by the "closed"
        // of the case before.
        log.clear();
        auto ad = loadedRewarded();
        ad->show();
        // Showing uses the ad up at once, before a frame has run.
        EXPECT_FALSE(ad->isLoaded()) << c.name;
        frames(1);
        EXPECT_EQ(textOf("AdCountdown"), "Reward in 2 s") << c.name;
        seconds(c.watched);
        press("AdClose");
        expectClosed();
        EXPECT_EQ(log.events(), c.events) << c.name;
    }
}

TEST_F(AdScreen, TheCountdownShowsTheWholeSecondsLeftInFrameTime) {
    auto ad = loadedRewarded();
    ad->show();
    // The frame counts add up over the steps, to 1, 6, 11 and 22 frames of 0.1 s. The time left is
    // rounded up, so 1.4 s still reads 2 and 0.9 s reads 1. No step ends on a whole second, where
    // rounding in the summed frame times could tip the text either way.
    const struct {
        int frames;
        const char* shown;
    } steps[] = {{1, "Reward in 2 s"}, {5, "Reward in 2 s"}, {5, "Reward in 1 s"}, {11, "Reward earned"}};  // 1.9, 1.4, 0.9, below 0 s left
    for (const auto& step : steps) {
        frames(step.frames);
        EXPECT_EQ(textOf("AdCountdown"), step.shown);
    }
    // The reward comes when the countdown ends, not when the ad is closed: nothing has pressed the
    // close control here.
    EXPECT_TRUE(log.waitFor("reward:reward:1"));
}

TEST_F(AdScreen, AShownAdIsMarkedAsATestAdWithItsKindAndUnit) {
    auto ad = loadedInterstitial();
    ad->show();
    // No frame has run since show(), so this also checks that the overlay is built within that
    // call.
    EXPECT_EQ(textOf("AdTitle"), "Test advertisement");
    EXPECT_EQ(textOf("AdInfo"), "Interstitial, ad unit interstitial-unit, personalised ads");
    EXPECT_EQ(eng->find("AdCountdown"), nullptr);
}

TEST_F(AdScreen, TheOverlayTakesEveryPressUntilItsCloseControlIsPressed) {
    // Proves that a press at the middle reaches the game button when no ad is up; without this, an
    // unchanged count below would prove nothing.
    clickAt(middle);
    ASSERT_EQ(gameClicks, 1);
    auto ad = loadedInterstitial();
    ad->show();
    frames(1);
    clickAt(middle);
    // A press near the lower left corner, away from the controls, must not close the ad either;
    // the presses that follow need the overlay still there.
    clickAt({20, 940});
    EXPECT_EQ(gameClicks, 1);
    press("AdLearnMore");
    EXPECT_TRUE(log.waitFor("leavingApplication"));
    EXPECT_EQ(gameClicks, 1);

    press("AdClose");
    expectClosed();
    EXPECT_EQ(log.events(), (Strings{"loaded", "opening", "leavingApplication", "closed"}));
    // expectClosed() has run the frame in which the overlay leaves, so this press reaches the game
    // again.
    clickAt(middle);
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(AdScreen, TheCloseControlSitsAtItsDocumentedPixel) {
    auto ad = loadedInterstitial();
    ad->show();
    frames(1);
    // Uses a fixed pixel instead of press(), which would follow the control wherever it moved. The
    // window is half the size of the canvas, so 470, 50 is 940, 100 in canvas units from the top
    // left corner.
    clickAt({470, 50});
    expectClosed();
}

TEST_F(AdScreen, AShownAdCoversTheWholeScreenWhereverTheCameraLooks) {
    // The camera sits on the canvas object, so moving that object moves the view: the second place
    // is two canvas widths, 2 x 1080, to the right.
    const engine::Vec3 cameraPlaces[] = {{0, 0, 0}, {2160, -700, 0}};
    // The process id keeps test processes that run side by side from writing the same file.
    const std::filesystem::path png = std::filesystem::temp_directory_path() / ("sdk-ad-" + std::to_string(::getpid()) + ".png");
    for (const auto& place : cameraPlaces) {
        gameCanvas->setLocalPosition(place);
        auto ad = loadedInterstitial();
        ad->show();
        frames(1);
        // frames() ends its drawing with present(), after which SDL does not promise what the back
        // buffer holds. The screen is therefore drawn once more and captured before it is
        // presented.
        renderer->render();
        ASSERT_TRUE(window->screenshot(png));
        // Four points lie two pixels in from the corners, such as 537 of the columns 0 to 539, and
        // one lies inside. If the file can't be read, pixelAt() gives -1 for each channel, which
        // is outside the tolerance for all three.
        for (auto [x, y] : {std::pair{2, 2}, {537, 2}, {2, 957}, {537, 957}, {270, 700}}) {
            const kit::Rgb got = kit::pixelAt(png, x, y);
            EXPECT_NEAR(got.r, 51, 3) << x << "," << y;
            EXPECT_NEAR(got.g, 10, 3) << x << "," << y;
            EXPECT_NEAR(got.b, 92, 3) << x << "," << y;
        }
        // The shown ad must be gone before the next pass, because a second ad is refused while one
        // is showing.
        ad->destroy();
        frames(1);
    }
    std::filesystem::remove(png);
}

TEST_F(AdScreen, AnAdShowsOnlyWhenLoadedAndAlone) {
    auto first = loadedInterstitial();
    auto second = loadedInterstitial();
    first->show();
    second->show();
    EXPECT_TRUE(second->isLoaded());  // a refused show keeps the ad
    press("AdClose");
    EXPECT_TRUE(log.waitFor("closed"));
    // The first ad was used up by its own show, so it is refused as not ready, although no other
    // ad is up any more.
    first->show();
    // Six is the whole expected list. Waiting for the count lets the last refusal arrive before
    // the order is compared.
    ASSERT_TRUE(log.waitForCount(6));
    EXPECT_EQ(log.events(), (Strings{"loaded", "loaded", "opening", "failedToShow:5:Another ad is showing.", "closed",
                                     "failedToShow:4:The ad is not ready."}));
}

TEST_F(AdScreen, ARewardedAdSetToFailRaisesFailedToShowAndIsUsedUp) {
    auto settings = kit::quickAds();
    settings.rewardOutcome = sdk::RewardOutcome::FailsToShow;
    ads = std::make_unique<sdk::StandInAds>(settings);
    auto ad = loadedRewarded();
    ad->show();
    ASSERT_TRUE(log.waitForCount(2));
    EXPECT_EQ(log.events(), (Strings{"loaded", "failedToShow:0:The ad failed to show."}));
    EXPECT_EQ(eng->find("AdOverlay"), nullptr);
    // Unlike a show refused because another ad is up, this failure uses the ad up.
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdScreen, AnAdDeletedWhileShownTakesItsScreenAwayAndRaisesNothingMore) {
    auto settings = kit::quickAds();
    settings.rewardSeconds = 1.05;  // runs out in the frame after the ad is deleted, before its screen goes
    ads = std::make_unique<sdk::StandInAds>(settings);
    auto ad = loadedRewarded();
    ad->show();
    ASSERT_TRUE(log.waitFor("opening"));
    // Ten frames take 1.0 of the 1.05 s, and the 0.05 s left rounds up to "1 s". The next frame
    // would take the countdown below zero and grant the reward if the deleted ad were still able
    // to raise it.
    frames(10);
    ASSERT_EQ(textOf("AdCountdown"), "Reward in 1 s");
    ad.reset();
    frames(2);
    EXPECT_EQ(eng->find("AdOverlay"), nullptr);
    // A log of its own keeps the marker out of the list that is compared below.
    EventLog marker;
    ads->initialize(marker.recorder("marker"));  // raised after anything the deleted ad could have raised
    ASSERT_TRUE(marker.waitFor("marker"));
    EXPECT_EQ(log.events(), (Strings{"loaded", "opening"}));
}

class Banner : public kit::HeadlessScreen {
protected:
    // Replaces the SDK object with one that has the given settings; ads is null until this is
    // called.
    std::unique_ptr<sdk::BannerView> banner(const sdk::AdsSettings& settings) {
        ads = std::make_unique<sdk::StandInAds>(settings);
        return ads->createBannerView("banner-unit", sdk::AdSize::SmartBanner, sdk::AdPosition::Bottom, kit::recordingBannerEvents(log));
    }
    bool bandShown() const { return eng->find("AdBannerBand") != nullptr; }

    EventLog log;
    std::unique_ptr<sdk::StandInAds> ads;
};

TEST_F(Banner, TheBandShowsAtTheBottomWhileLoadedAndNotHidden) {
    auto view = banner(kit::quickAds());
    // The view exists but has not been loaded, so even a drawn frame must bring no band.
    frames(1);
    EXPECT_FALSE(bandShown());
    view->load({});
    ASSERT_TRUE(log.waitFor("loaded"));
    frames(1);
    ASSERT_TRUE(bandShown());
    const engine::Rect band = eng->find("AdBannerBand")->get<engine::LayoutBox>()->worldRect();
    // World y grows upwards from the camera at the centre, so the bottom edge is minus half the
    // height, and the band's y is its lower edge.
    const float screenBottom = -engine::Camera::primary()->halfHeight();
    EXPECT_FLOAT_EQ(band.y, screenBottom);
    EXPECT_FLOAT_EQ(band.h, sdk::kBannerHeight);
    EXPECT_FLOAT_EQ(band.w, 1080);
    EXPECT_EQ(eng->find("AdBannerBand")->findChild("label")->get<engine::Text>()->text, "Test banner");

    view->hide();
    frames(1);
    EXPECT_FALSE(bandShown());
    // Hiding keeps the loaded banner, so showing it again needs no new load.
    view->show();
    frames(1);
    EXPECT_TRUE(bandShown());
    view->destroy();
    frames(1);
    // Looks for AdBanner and not for the band, since the band is also not found while the banner
    // is merely hidden.
    EXPECT_EQ(eng->find("AdBanner"), nullptr);
}

TEST_F(Banner, AFailedBannerShowsNothing) {
    auto settings = kit::quickAds();
    settings.fill = false;
    auto view = banner(settings);
    view->load({});
    // Only fill was changed, so the code and the message are the default ones.
    ASSERT_TRUE(log.waitFor("failedToLoad:3:No fill."));
    frames(2);
    EXPECT_FALSE(bandShown());
    EXPECT_FALSE(view->isLoaded());
}

TEST_F(Banner, PressingTheBandOpensItsPageUntilClosed) {
    auto view = banner(kit::quickAds());
    view->load({});
    ASSERT_TRUE(log.waitFor("loaded"));
    frames(1);
    press("AdBannerBand");
    EXPECT_TRUE(log.waitFor("opening"));
    EXPECT_EQ(eng->find("AdInfo")->get<engine::Text>()->text, "Banner page, ad unit banner-unit, personalised ads");
    press("AdClose");
    EXPECT_TRUE(log.waitFor("closed"));
    EXPECT_EQ(log.events(), (Strings{"loaded", "opening", "closed"}));
    // Neither the press on the band nor the one on the page's close control may reach the game
    // button.
    EXPECT_EQ(gameClicks, 0);
}

}  // namespace

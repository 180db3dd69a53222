// The stand-in social service: sign-in by setting, completions from its thread, recorded scores, its screens.
#include "SdkKit.h"
#include "engine/ui/Text.h"
#include "sdk/StandInSocial.h"

namespace {
using kit::EventLog;
using Strings = std::vector<std::string>;

// Both delays are zero, so a test waits only for the service's thread. The empty second string of
// "allEasy" is deliberate: the achievements screen then shows the id itself, while "firstWin"
// shows as "First win".
sdk::SocialSettings quickSocial(bool signIn = true) {
    sdk::SocialSettings s;
    s.signIn = signIn;
    s.signInDelay = s.completionDelay = 0;
    s.achievements = {{"firstWin", "First win"}, {"allEasy", ""}};
    return s;
}

// The returned function keeps a reference to the log but its own copy of the name, so the log has
// to outlive every completion still to come. That is why the tests declare the log before the
// service: locals are destroyed in reverse order, the service first.
std::function<void(bool)> recorder(EventLog& log, const std::string& name) {
    return [&log, name](bool ok) { log.add(name + (ok ? ":ok" : ":failed")); };
}

// A service that has finished its sign-in, successful or not.
std::unique_ptr<sdk::StandInSocial> signedIn(bool success) {
    EventLog log;
    auto social = std::make_unique<sdk::StandInSocial>(quickSocial(success));
    social->authenticateLocalUser(recorder(log, "signIn"));
    // The log dies with this function, so the completion must have arrived before the return. An
    // ASSERT cannot stand here, because it returns without a value and this function returns a
    // pointer.
    EXPECT_TRUE(log.waitForCount(1));
    return social;
}

class SocialService : public ::testing::Test {
protected:
    kit::QuietLog quiet;
};

TEST_F(SocialService, SignInFollowsTheSettingAndCompletesFromTheServiceThread) {
    for (bool success : {true, false}) {
        EventLog log;
        sdk::StandInSocial social(quickSocial(success));
        social.authenticateLocalUser(recorder(log, "signIn"));
        ASSERT_TRUE(log.waitForCount(1));
        // Asked for only once the sign-in has completed, so its outcome follows from that result
        // and the order of the two events is fixed.
        social.loadFriends(recorder(log, "friends"));
        ASSERT_TRUE(log.waitForCount(2));
        EXPECT_EQ(log.events(), success ? (Strings{"signIn:ok", "friends:ok"}) : (Strings{"signIn:failed", "friends:failed"}));
        EXPECT_EQ(social.localUserAuthenticated(), success);
        // No event may carry the test's own thread id, which rules out a completion called
        // directly from within the request.
        EXPECT_TRUE(log.noneFrom(std::this_thread::get_id()));
        EXPECT_TRUE(social.friends().empty());
    }
}

TEST_F(SocialService, EveryScorePostIsRecordedAndCompletesLater) {
    // The fourth post has an empty board name, so it fails even when signed in. Signed out, all
    // four fail, yet each is still expected in the record, marked as not accepted.
    const struct {
        bool signedIn;
        Strings completions;
        std::vector<bool> accepted;
    } cases[] = {
        {true, {"post:ok", "post:ok", "post:ok", "post:failed"}, {true, true, true, false}},
        {false, {"post:failed", "post:failed", "post:failed", "post:failed"}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        EventLog log;
        auto social = signedIn(c.signedIn);
        const std::vector<std::pair<int64_t, std::string>> posts{{3, "board"}, {7, "board"}, {5, "other"}, {9, ""}};
        for (const auto& [score, board] : posts) social->reportScore(score, board, recorder(log, "post"));
        ASSERT_TRUE(log.waitForCount(4));
        EXPECT_EQ(log.events(), c.completions);
        EXPECT_TRUE(log.noneFrom(std::this_thread::get_id()));
        std::vector<sdk::ScorePost> want;
        // A ScorePost takes the board before the score, the reverse of the pairs above, hence
        // second before first.
        for (size_t i = 0; i < posts.size(); ++i) want.push_back({posts[i].second, posts[i].first, c.accepted[i]});
        EXPECT_EQ(social->posts(), want);
    }
    EXPECT_TRUE(engine::log::contains("without a leaderboard id"));
}

TEST_F(SocialService, ReportedProgressComesBackClampedInTheNextLoad) {
    EventLog log;
    auto social = signedIn(true);
    // 150 is clamped to 100, which also marks the achievement as completed in the load below.
    social->reportProgress("firstWin", 150, recorder(log, "progress"));
    social->reportProgress("allEasy", 40, recorder(log, "progress"));
    social->reportProgress("", 10, recorder(log, "progress"));
    // Not a number is refused like the empty id above, and the 40 reported earlier for "allEasy"
    // has to survive it.
    social->reportProgress("allEasy", std::nan(""), recorder(log, "progress"));
    std::vector<sdk::Achievement> loaded;
    social->loadAchievements([&](const std::vector<sdk::Achievement>& a) {
        // Copied before the event is logged: the test thread reads the list as soon as it sees the
        // event, so the other order would let it read too early.
        loaded = a;
        log.add("achievements");
    });
    ASSERT_TRUE(log.waitFor("achievements"));
    EXPECT_EQ(log.events(), (Strings{"progress:ok", "progress:ok", "progress:failed", "progress:failed", "achievements"}));
    // The expected order is alphabetical by id, neither the order of reporting nor that of the
    // settings.
    EXPECT_EQ(loaded, (std::vector<sdk::Achievement>{{"allEasy", 40, false}, {"firstWin", 100, true}}));
    EXPECT_TRUE(engine::log::contains("clamped"));
}

TEST_F(SocialService, DescriptionsAreTheAchievementsOfTheSettings) {
    EventLog log;
    std::vector<sdk::AchievementDescription> loaded;
    sdk::StandInSocial social(quickSocial());
    // No sign-in comes first: the descriptions are expected without one.
    social.loadAchievementDescriptions([&](const std::vector<sdk::AchievementDescription>& d) {
        loaded = d;
        log.add("descriptions");
    });
    ASSERT_TRUE(log.waitFor("descriptions"));
    EXPECT_EQ(loaded, social.settings().achievements);
}

class SocialScreens : public kit::HeadlessScreen {
protected:
    std::string listShown() const {
        const engine::SceneObject* list = eng->find("SocialList");
        // A missing list gives a text that matches no expectation, so the test fails with a
        // readable message instead of following a null pointer.
        return list ? list->get<engine::Text>()->text : "(no list)";
    }
};

TEST_F(SocialScreens, TheLeaderboardListsTheBestScoreOfEachBoardUntilClosed) {
    auto social = signedIn(true);
    // Of 3, 7 and 5 on the same board 7 must win, so a later but lower score may not replace it.
    // Only the first pair is spelled out, as the list's element type is deduced from it.
    for (auto [score, board] : {std::pair{3, "board"}, {7, "board"}, {5, "board"}, {2, "weekly"}})
        social->reportScore(score, board, nullptr);
    social->showLeaderboardUI();
    frames(1);
    EXPECT_EQ(eng->find("SocialTitle")->get<engine::Text>()->text, "Test leaderboard");
    EXPECT_EQ(listShown(), "board: 7\nweekly: 2\n");
    clickAt(middle);
    // While the overlay is open a click in the middle must not reach the game. The same click
    // after closing counts, which shows that the overlay was what held it back.
    EXPECT_EQ(gameClicks, 0);
    press("SocialClose");
    frames(1);
    EXPECT_EQ(eng->find("SocialOverlay"), nullptr);
    clickAt(middle);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(SocialScreens, TheAchievementsScreenShowsTheProgressOfEveryAchievement) {
    auto social = signedIn(true);
    social->reportProgress("firstWin", 100, nullptr);
    social->reportProgress("allEasy", 62.5, nullptr);
    social->showAchievementsUI();
    // 62.5 is shown as 62; cutting the fraction off and rounding halves to even both give that, so
    // the test does not tell them apart.
    EXPECT_EQ(listShown(), "First win: 100 %\nallEasy: 62 %\n");
}

TEST_F(SocialScreens, SignedOutTheScreensShowNothing) {
    auto social = signedIn(false);
    social->showLeaderboardUI();
    social->showAchievementsUI();
    frames(1);
    EXPECT_EQ(eng->find("SocialOverlay"), nullptr);
    EXPECT_TRUE(engine::log::contains("needs a signed-in user"));
}

}  // namespace

// The stand-ins' settings from JSON: good values are taken, bad ones and unknown keys keep the default with a log line.
#include <gtest/gtest.h>

#include "EventLog.h"
#include "engine/runtime/Log.h"
#include "sdk/StandInAds.h"
#include "sdk/StandInSocial.h"

namespace {
using nlohmann::json;

class Settings : public ::testing::Test {
protected:
    // Made anew for each test, so the log buffer starts empty and a test can check that nothing
    // was logged.
    kit::QuietLog quiet;
};

struct BadCase {
    const char* settings;
    const char* logged;  // a piece of the log line
};

// Each case's settings read as the defaults and log a line.
template <class S>
void expectDefaultsWithALogLine(std::initializer_list<BadCase> cases) {
    for (const auto& c : cases) {
        // Without this, a line logged by an earlier case could satisfy the check below.
        engine::log::clear();
        // Compares the whole object, so a bad value must leave the other fields at their defaults
        // as well. S needs fromJson() and an equality operator.
        EXPECT_EQ(S::fromJson(json::parse(c.settings)), S{}) << c.settings;
        EXPECT_TRUE(engine::log::contains(c.logged)) << c.settings;
    }
}

TEST_F(Settings, AdsSettingsTakeEveryGoodValue) {
    const auto s = sdk::AdsSettings::fromJson(json::parse(R"({
        "initDelay": 0, "loadDelay": 2.5, "eventDelay": 0.25, "fill": false, "loadErrorCode": 2,
        "loadErrorMessage": "Network error.", "rewardSeconds": 30, "rewardType": "hints", "rewardAmount": 2,
        "rewardOutcome": "failsToShow"})"));
    // Starts from the defaults and sets each key given above, so a key that is read into the wrong
    // field makes the comparison fail.
    sdk::AdsSettings want;
    want.initDelay = 0;
    want.loadDelay = 2.5;
    want.eventDelay = 0.25;
    want.fill = false;
    want.loadErrorCode = 2;
    want.loadErrorMessage = "Network error.";
    want.rewardSeconds = 30;
    want.rewardType = "hints";
    want.rewardAmount = 2;
    want.rewardOutcome = sdk::RewardOutcome::FailsToShow;
    EXPECT_EQ(s, want);
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(Settings, BadAdsValuesAndUnknownKeysKeepTheDefaultsWithALogLineNamingTheKey) {
    // A value can fail by type, by range or by form: 1.5 is no whole number, 10000000000 is more
    // than the 2147483647 a 32-bit int holds, and 1e300 is a valid number but too long a delay. A
    // misspelt key is reported as unknown, and a top level that is no object is refused as a
    // whole.
    expectDefaultsWithALogLine<sdk::AdsSettings>({
        {R"({"loadDelay": -1})", "\"loadDelay\""},
        {R"({"loadDelay": "1"})", "\"loadDelay\""},
        {R"({"initDelay": 1e300})", "\"initDelay\""},
        {R"({"fill": "yes"})", "\"fill\""},
        {R"({"loadErrorCode": 1.5})", "\"loadErrorCode\""},
        {R"({"loadErrorCode": 10000000000})", "\"loadErrorCode\""},
        {R"({"loadErrorMessage": 7})", "\"loadErrorMessage\""},
        {R"({"rewardAmount": -2})", "\"rewardAmount\""},
        {R"({"rewardOutcome": "sometimes"})", "\"rewardOutcome\""},
        {R"({"rewardSecond": 3})", "unknown key \"rewardSecond\""},
        {R"([1, 2])", "must be a JSON object"},
        {R"("fill")", "must be a JSON object"},
    });
}

TEST_F(Settings, NoSettingsAtAllMeanTheDefaultsQuietly) {
    // A default-made json is null, which here stands for no settings and is not reported, unlike
    // an array or a string.
    EXPECT_EQ(sdk::AdsSettings::fromJson(json()), sdk::AdsSettings{});
    EXPECT_EQ(sdk::SocialSettings::fromJson(json::object()), sdk::SocialSettings{});
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(Settings, AGoodValueBesideABadOneIsStillTaken) {
    // Null as the value of a key is a bad value and gets a log line, whereas null in place of the
    // whole settings is accepted quietly.
    const auto s = sdk::AdsSettings::fromJson(json::parse(R"({"loadDelay": null, "fill": false})"));
    EXPECT_EQ(s.loadDelay, sdk::AdsSettings{}.loadDelay);
    EXPECT_FALSE(s.fill);
    EXPECT_TRUE(engine::log::contains("\"loadDelay\""));
}

TEST_F(Settings, ALoggedBadValueIsEscapedAndShort) {
    // Both values have the wrong type, so one line is expected for each. The long one is 500
    // characters and a line break: logged as it is, it would exceed the limit of 200 and split the
    // line.
    sdk::AdsSettings::fromJson(json{{"rewardType", json::array()}, {"loadDelay", std::string(500, 'x') + "\n"}});
    ASSERT_EQ(engine::log::lines().size(), 2u);
    for (const auto& line : engine::log::lines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_LT(line.size(), 200u) << line;
    }
}

TEST_F(Settings, SocialSettingsTakeGoodValuesAndKeepTheValidAchievements) {
    const auto s = sdk::SocialSettings::fromJson(json::parse(R"({
        "signIn": false, "signInDelay": 1, "completionDelay": 0,
        "achievements": [{"id": "firstWin", "title": "First win"}, 5, {"id": ""}, {"id": "allEasy"}, {"id": "x", "title": 3}]})"));
    EXPECT_FALSE(s.signIn);
    EXPECT_EQ(s.signInDelay, 1);
    EXPECT_EQ(s.completionDelay, 0);
    // The valid entries keep their order, and one without a title is taken with an empty title.
    EXPECT_EQ(s.achievements, (std::vector<sdk::AchievementDescription>{{"firstWin", "First win"}, {"allEasy", ""}}));
    // The indices are positions in the input, not in the result: entry 1 is a number, entry 2 has
    // an empty id and entry 4 has a title that is not a string. Entry 3 is good and is taken.
    for (const char* entry : {"achievements[1]", "achievements[2]", "achievements[4]"}) EXPECT_TRUE(engine::log::contains(entry)) << entry;
}

TEST_F(Settings, BadSocialValuesKeepTheDefaultsWithALogLineNamingTheKey) {
    // Numbers and booleans are not converted into each other: 0 does not mean false for signIn,
    // nor does true mean 1 for a delay.
    expectDefaultsWithALogLine<sdk::SocialSettings>({
        {R"({"signIn": 0})", "\"signIn\""},
        {R"({"signInDelay": -0.5})", "\"signInDelay\""},
        {R"({"completionDelay": true})", "\"completionDelay\""},
        {R"({"achievements": "firstWin"})", "\"achievements\""},
        {R"({"leaderboard": "x"})", "unknown key \"leaderboard\""},
    });
}

}  // namespace

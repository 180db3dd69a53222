// Our stand-in for the platform's social service: its behaviour settings and the service.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/Social.h"

namespace sdk {

class CallbackThread;
class EventOutlet;

// How the stand-in service behaves. JSON keys are the field names; "achievements" is a list of
// {"id": ..., "title": ...} objects.
struct SocialSettings {
    bool signIn = true;                                // a sign-in succeeds
    double signInDelay = 0.5;                          // seconds from a sign-in to its completion
    double completionDelay = 0.2;                      // seconds from any other request to its completion
    std::vector<AchievementDescription> achievements;  // the achievements that exist

    friend bool operator==(const SocialSettings&, const SocialSettings&) = default;

    // The settings of a JSON object; unknown keys and bad values get a log line and keep their default.
    static SocialSettings fromJson(const nlohmann::json& settings);
};

// One score as it was posted, and whether the service took it (signed in, a leaderboard named).
struct ScorePost {
    std::string leaderboardId;
    int64_t score = 0;
    bool accepted = false;
    friend bool operator==(const ScorePost&, const ScorePost&) = default;
};

// The stand-in service. Completions come from a thread of its own. The leaderboard and achievements screens
// are overlays (sdk/Overlay.h) named "SocialOverlay", with "SocialList" listing the best score of every
// leaderboard (or every achievement's progress), closed by "SocialClose".
class StandInSocial final : public SocialService {
public:
    // Starts the service's thread.
    explicit StandInSocial(SocialSettings settings = {});
    // Drops the completions not yet raised.
    ~StandInSocial() override;

    // The service's operations (sdk/Social.h). While signed out, loads and posts complete as failures and the
    // screens show nothing; the stand-in knows no friends.
    void authenticateLocalUser(std::function<void(bool success)> done) override;
    bool localUserAuthenticated() const override;
    void loadFriends(std::function<void(bool success)> done) override;
    std::vector<UserProfile> friends() const override { return {}; }
    void loadAchievements(std::function<void(const std::vector<Achievement>&)> done) override;
    void loadAchievementDescriptions(std::function<void(const std::vector<AchievementDescription>&)> done) override;
    void reportProgress(const std::string& achievementId, double percent, std::function<void(bool success)> done) override;
    void reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) override;
    void showLeaderboardUI() override;
    void showAchievementsUI() override;

    // Every score posted so far, oldest first.
    std::vector<ScorePost> posts() const;
    // The settings it was made with.
    const SocialSettings& settings() const { return settings_; }

private:
    // The state the service's thread writes (the sign-in) and the main thread reads.
    struct State {
        mutable std::mutex mutex;
        bool authenticated = false;
    };
    // Calls done(args) after the completion delay.
    template <class... Args>
    void complete(const std::function<void(Args...)>& done, std::type_identity_t<Args>... args);
    // The best accepted score of every leaderboard, one line each.
    std::string leaderboardLines() const;
    // The progress of every achievement, one line each.
    std::string achievementLines() const;
    // Opens a screen of the service listing lines; nothing while signed out or while one is open.
    void openScreen(const std::string& title, const std::string& lines);
    std::vector<Achievement> achievementProgress() const;

    SocialSettings settings_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::vector<ScorePost> posts_;            // main thread
    std::map<std::string, double> progress_;  // reported achievement progress by id, main thread
    std::unique_ptr<EventOutlet> outlet_;
};

}  // namespace sdk

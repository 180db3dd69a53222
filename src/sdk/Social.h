// The platform's social service as the game sees it: the local user's sign-in, friends, achievements, leaderboards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Another player known to the service.
struct UserProfile {
    std::string id;
    std::string userName;
};

// The local user's progress on one achievement, in percent (0 to 100).
struct Achievement {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
    friend bool operator==(const Achievement&, const Achievement&) = default;
};

// An achievement that exists for the game.
struct AchievementDescription {
    std::string id;
    std::string title;
    friend bool operator==(const AchievementDescription&, const AchievementDescription&) = default;
};

// Every operation is for the main thread. Completions follow from the service's own thread, never from inside
// the call that started them; an empty completion is simply not called. Completions hand their work over to
// the main thread and never wait for it.
class SocialService {
public:
    virtual ~SocialService() = default;
    // Signs the local user in; done(success) follows.
    virtual void authenticateLocalUser(std::function<void(bool success)> done) = 0;
    // True once a sign-in has succeeded.
    virtual bool localUserAuthenticated() const = 0;
    // Loads the local user's friends; done(success) follows, and friends() lists them from then on.
    virtual void loadFriends(std::function<void(bool success)> done) = 0;
    // The friends of the last successful load.
    virtual std::vector<UserProfile> friends() const = 0;
    // Loads the local user's progress on every achievement reported so far.
    virtual void loadAchievements(std::function<void(const std::vector<Achievement>&)> done) = 0;
    // Loads the achievements that exist for the game.
    virtual void loadAchievementDescriptions(std::function<void(const std::vector<AchievementDescription>&)> done) = 0;
    // Reports the local user's progress on an achievement, in percent (0 to 100); done(success) follows.
    virtual void reportProgress(const std::string& achievementId, double percent, std::function<void(bool success)> done) = 0;
    // Posts a score to a leaderboard; done(success) follows.
    virtual void reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
    // Shows the service's leaderboard screen over the game; nothing while the local user is signed out.
    virtual void showLeaderboardUI() = 0;
    // Shows the service's achievements screen over the game; nothing while the local user is signed out.
    virtual void showAchievementsUI() = 0;
};

}  // namespace sdk

// The social side of the run-wide manager: sign-in, and the best score passed on to the leaderboard.
// The service completes on its own thread; each completion is handed to the main thread before it runs.
#include <utility>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "util/Const.h"

namespace {
std::shared_ptr<sdk::SocialService>& service() {
    static std::shared_ptr<sdk::SocialService> s;
    return s;
}

// A completion that runs the manager's handler on the main thread at the next frame (with copies of its
// arguments), or not at all once the engine is gone.
template <class... Args>
std::function<void(Args...)> onMainThread(void (GameManager::*handler)(Args...)) {
    std::weak_ptr<engine::TaskQueue> queue = engine::Engine::current().taskQueue();
    return
        [queue, handler](Args... args) { engine::postTo(queue, [handler, args...] { (GameManager::getInstance().*handler)(args...); }); };
}

}  // namespace

void GameManager::useSocialService(std::shared_ptr<sdk::SocialService> s) { service() = std::move(s); }
sdk::SocialService* GameManager::socialService() { return service().get(); }

void GameManager::initGameCenter() {
    if (auto* s = socialService(); s && engine::Engine::exists()) s->authenticateLocalUser(onMainThread(&GameManager::HandleAuthenticated));
}

void GameManager::HandleAuthenticated(bool success) {
    auto* s = socialService();
    if (!success || !s) return;
    s->loadFriends(onMainThread(&GameManager::HandleFriendsLoaded));
    s->loadAchievements(onMainThread(&GameManager::HandleAchievementsLoaded));
    s->loadAchievementDescriptions(onMainThread(&GameManager::HandleAchievementDescriptionsLoaded));
    isAuthored = true;
    submitGameCenter();
}

void GameManager::HandleFriendsLoaded(bool) {
    if (auto* s = socialService()) (void)s->friends();  // the friend list is read and not used
}
void GameManager::HandleAchievementsLoaded(const std::vector<sdk::Achievement>&) {}
void GameManager::HandleAchievementDescriptionsLoaded(const std::vector<sdk::AchievementDescription>&) {}

void GameManager::submitGameCenter() {
    if (!isAuthored) return;
    engine::log::info("submitting score...");
    ReportScore(Const::LEADER_BOARD_ID(), data_.bestScore);
}

void GameManager::ReportScore(const std::string& leaderboardId, int64_t score) {
    engine::log::info("submitting score to GC...");
    auto* s = socialService();
    if (s && s->localUserAuthenticated()) s->reportScore(score, leaderboardId, onMainThread(&GameManager::HandleScoreReported));
}

void GameManager::HandleScoreReported(bool) {}

void GameManager::ReportProgress(const std::string& achievementId, double progress) {
    auto* s = socialService();
    if (s && s->localUserAuthenticated()) s->reportProgress(achievementId, progress, onMainThread(&GameManager::HandleProgressReported));
}

void GameManager::HandleProgressReported(bool) {}

void GameManager::ShowAchievements() {
    if (auto* s = socialService(); s && s->localUserAuthenticated()) s->showAchievementsUI();
}

void GameManager::ShowLeaderboard() {
    engine::log::info("showLeaderboard");
    if (auto* s = socialService(); s && s->localUserAuthenticated()) s->showLeaderboardUI();
}

// The stand-in social service: sign-in by setting, recorded scores and progress, its screens.
#include "sdk/StandInSocial.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Log.h"
#include "sdk/CallbackThread.h"
#include "sdk/EventOutlet.h"
#include "sdk/Overlay.h"
#include "sdk/SettingsReader.h"

namespace sdk {
namespace {
// Simulates a social service whose answers are worked out at once and delivered later through one
// outlet. Requests read the sign-in flag, use posts_ or progress_, and pass the result to
// complete(), which raises it after the completion delay. The sign-in is the exception: its flag
// changes on the service's thread once its delay is over, so it lives in a shared state behind a
// mutex. The two screens turn the same records into text and open an overlay, one at a time.
constexpr engine::Color kBackdrop{0.02f, 0.2f, 0.24f, 1};
constexpr engine::Color kAccent{0.45f, 0.95f, 0.85f, 1};
constexpr engine::Color kListColor{1, 1, 1, 1};
constexpr float kListSize = 52;

// The contains() tests come first because operator[] on a const object needs the key to exist.
bool validAchievement(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty()) return false;
    return !entry.contains("title") || entry["title"].is_string();
}

// Bad entries are logged and skipped one by one: if the second of three has no id, two are kept
// and "achievements[1]" is logged. A missing key or a value that is no list leaves field as it
// was.
void readAchievements(SettingsReader& read, std::vector<AchievementDescription>& field) {
    const nlohmann::json* list = read.value("achievements");
    if (!list) return;
    if (!list->is_array()) return read.reject("achievements", "must be a list of {\"id\", \"title\"} objects");
    std::vector<AchievementDescription> found;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        if (validAchievement(entry))
            found.push_back({entry["id"], entry.value("title", std::string())});
        else
            read.reject("achievements[" + std::to_string(i) + "]",
                        "must be an object with a non-empty string \"id\" and a string \"title\"");
    }
    field = std::move(found);
}

// Rounds down, so 99.9 shows as "99 %" and 100 appears only when it is reached.
std::string percentText(double percent) { return std::to_string(int(std::floor(percent))) + " %"; }
}  // namespace

SocialSettings SocialSettings::fromJson(const nlohmann::json& settings) {
    SocialSettings s;
    SettingsReader read(settings, "social stand-in settings");
    read.flag("signIn", s.signIn);
    read.seconds("signInDelay", s.signInDelay);
    read.seconds("completionDelay", s.completionDelay);
    readAchievements(read, s.achievements);
    read.finish();
    return s;
}

StandInSocial::StandInSocial(SocialSettings settings)
    : settings_(std::move(settings)), outlet_(std::make_unique<EventOutlet>(std::make_shared<CallbackThread>())) {}

StandInSocial::~StandInSocial() = default;

// type_identity_t keeps args out of deduction: Args comes from done alone, and a temporary vector
// can bind to the const reference that done takes.
template <class... Args>
void StandInSocial::complete(const std::function<void(Args...)>& done, std::type_identity_t<Args>... args) {
    outlet_->raise(settings_.completionDelay, bound(done, args...));
}

void StandInSocial::authenticateLocalUser(std::function<void(bool success)> done) {
    outlet_->raise(settings_.signInDelay, [state = state_, success = settings_.signIn, done = std::move(done)] {
        {
            // The lock ends before done runs: done may call localUserAuthenticated(), which locks
            // the same non-recursive mutex and would deadlock.
            std::lock_guard lock(state->mutex);
            state->authenticated = state->authenticated || success;
        }
        if (done) done(success);
    });
}

bool StandInSocial::localUserAuthenticated() const {
    std::lock_guard lock(state_->mutex);
    return state_->authenticated;
}

// The answer is fixed at the request: a sign-in that finishes during the completion delay does not
// turn it into a success.
void StandInSocial::loadFriends(std::function<void(bool success)> done) { complete(done, localUserAuthenticated()); }

void StandInSocial::loadAchievements(std::function<void(const std::vector<Achievement>&)> done) {
    complete(done, localUserAuthenticated() ? achievementProgress() : std::vector<Achievement>{});
}

void StandInSocial::loadAchievementDescriptions(std::function<void(const std::vector<AchievementDescription>&)> done) {
    complete(done, settings_.achievements);
}

void StandInSocial::reportProgress(const std::string& achievementId, double percent, std::function<void(bool success)> done) {
    if (achievementId.empty() || !std::isfinite(percent)) {
        engine::log::warn("social stand-in: progress needs an achievement id and a finite percentage; nothing is reported");
        return complete(done, false);
    }
    if (!localUserAuthenticated()) return complete(done, false);
    if (percent < 0 || percent > 100) engine::log::warn("social stand-in: progress of \"" + achievementId + "\" is clamped to 0 to 100 %");
    // A first report creates the entry at 0, so even 0 % is listed by achievementProgress(). Ids
    // missing from the settings are kept too, though achievementLines() does not show them.
    double& kept = progress_[achievementId];
    // Progress never goes down: 60 and then 40 stays 60, and 130 is kept as 100.
    kept = std::max(kept, std::clamp(percent, 0.0, 100.0));
    complete(done, true);
}

void StandInSocial::reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) {
    if (leaderboardId.empty()) engine::log::warn("social stand-in: a score was posted without a leaderboard id; it is refused");
    posts_.push_back({leaderboardId, score, !leaderboardId.empty() && localUserAuthenticated()});
    complete(done, posts_.back().accepted);
}

std::vector<ScorePost> StandInSocial::posts() const { return posts_; }

std::vector<Achievement> StandInSocial::achievementProgress() const {
    std::vector<Achievement> out;
    for (const auto& [id, percent] : progress_) out.push_back({id, percent, percent >= 100});
    return out;
}

std::string StandInSocial::leaderboardLines() const {
    std::map<std::string, int64_t> best;
    for (const auto& p : posts_)
        if (p.accepted) {
            // The first score is stored as it is instead of being compared with 0, so a board
            // whose only score is -5 shows -5.
            const auto [it, first] = best.try_emplace(p.leaderboardId, p.score);
            if (!first) it->second = std::max(it->second, p.score);
        }
    std::string lines;
    for (const auto& [board, score] : best) lines += board + ": " + std::to_string(score) + "\n";
    return lines.empty() ? "No scores yet" : lines;
}

std::string StandInSocial::achievementLines() const {
    std::string lines;
    for (const auto& a : settings_.achievements) {
        const auto it = progress_.find(a.id);
        lines += (a.title.empty() ? a.id : a.title) + ": " + percentText(it == progress_.end() ? 0 : it->second) + "\n";
    }
    return lines.empty() ? "No achievements" : lines;
}

void StandInSocial::showLeaderboardUI() { openScreen("Test leaderboard", leaderboardLines()); }

void StandInSocial::showAchievementsUI() { openScreen("Test achievements", achievementLines()); }

void StandInSocial::openScreen(const std::string& title, const std::string& lines) {
    if (!localUserAuthenticated()) return engine::log::info("social stand-in: \"" + title + "\" needs a signed-in user; nothing is shown");
    if (overlayOpen(kSocialPrefix)) return;
    engine::SceneObject* overlay = openOverlay({kSocialPrefix, title, "Social service stand-in", kBackdrop, kAccent}, nullptr);
    // The band runs from 100 units above the screen's centre to 700 below it, and top alignment
    // starts the list at its upper edge. overlay is null without an engine.
    if (overlay) addLabel(overlay, "SocialList", lines, kListSize, acrossAt(-300, 800), kListColor)->valign = engine::TextVAlign::Top;
}

}  // namespace sdk

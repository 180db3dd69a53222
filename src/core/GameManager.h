// The run-wide manager: loads the saved progress once per run, plays music and sound effects by sound key,
// and reports to the social service. Its audio side is in GameManagerAudio.cpp, its social side in
// GameManagerSocial.cpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/SceneObject.h"
#include "engine/sound/SoundVoice.h"
#include "sdk/Social.h"

class GameData;
class PlayerSettings;
class Progress;

class GameManager {
public:
    bool inited = false;                                         // true once init has completed in this run
    bool hostLoaded = false;                                     // the run's first audio host has started
    engine::Handle<engine::SceneObject> music;                   // the audio host's object "music", looked up at creation
    bool noToggleSound = false;                                  // kept
    bool isAuthored = false;                                     // the social sign-in succeeded
    std::vector<engine::Handle<engine::SoundVoice>> currentSFX;  // effect sources recorded for stopAllSFX, oldest first
    std::map<std::string, int> sfxdic;                           // 1 for an effect key whose source is recorded in currentSFX
    engine::Handle<engine::SoundVoice> bgMusic;                  // first music channel
    engine::Handle<engine::SoundVoice> Select;                   // second music channel
    engine::Handle<engine::SoundVoice> Game;                     // third music channel
    std::string musicName;                                       // the current tune, shared by the three channels

    // The manager of a run: its game state, saved progress and the player's settings.
    GameManager(GameData& data, Progress& progress, PlayerSettings& settings) : data_(data), progress_(progress), settings_(settings) {}

    // The current run's manager (GameRun::current().manager); the first request of a run looks up the object "music".
    static GameManager& getInstance();
    // Looks up the object "music" the first time it is called.
    void lookUpMusicOnce();

    // Chooses the language of the scene's localization and applies the player's settings; loads the saved progress and
    // settings into GameData once per run.
    void init();
    // Chooses the start-up language when a localization exists in the scene.
    void initLocalize();
    // The platform's social service for every manager of the run (the app sets it at start; none: no
    // sign-in, nothing reported). Its completions reach the manager on the main thread.
    static void useSocialService(std::shared_ptr<sdk::SocialService> service);
    static sdk::SocialService* socialService();

    // Starts the social sign-in; nothing is passed on until it has succeeded.
    void initGameCenter();
    // After a successful sign-in: loads friends and achievements, marks the user signed in, passes the score on.
    void HandleAuthenticated(bool success);
    void HandleFriendsLoaded(bool success);
    void HandleAchievementsLoaded(const std::vector<sdk::Achievement>& achievements);
    void HandleAchievementDescriptionsLoaded(const std::vector<sdk::AchievementDescription>& descriptions);
    // Passes the best score on to ReportScore when signed in.
    void submitGameCenter();
    // Posts the score to the leaderboard when the local user is signed in.
    void ReportScore(const std::string& leaderboardId, int64_t score);
    void HandleScoreReported(bool success);
    // Reports an achievement's progress (percent) when signed in.
    void ReportProgress(const std::string& achievementId, double progress);
    void HandleProgressReported(bool success);
    // Opens the service's achievements screen when signed in.
    void ShowAchievements();
    // Logs "showLeaderboard" and opens the service's leaderboard screen when signed in.
    void ShowLeaderboard();

    // Music channels: play a looping tune by sound key (asset "sound/" + key) on the music stream, which holds one
    // tune at a time (the tune playing stops); keys beginning with "bg" are remembered as the current tune. A request for the remembered
    // tune while it still plays does nothing unless forced; a stopped tune plays again.
    void playMusic(const std::string& key, bool isforce);
    void playSelect(const std::string& key, bool isforce);
    void playGame(const std::string& key, bool isforce);
    // Plays a one-shot effect; none when muted or when there is no audio host.
    engine::SoundVoice* playSfx(const std::string& key);
    void stopBGMusic();
    void stopSelect();
    void stopGame();
    // Stops every recorded effect source and forgets them.
    void stopAllSFX();
    // Stops the first source on the audio host whose clip has that name ("" stops the first source).
    void stopMusic(const std::string& clipName);
    // The last active object of that name in the loaded scenes, or none.
    engine::SceneObject* getObjectByName(const std::string& name) const;

private:
    using Channel = engine::Handle<engine::SoundVoice>;
    void playOnChannel(Channel& channel, const std::string& key, bool isforce);
    void stopChannel(Channel& channel, const char* name);
    GameData& data_;
    Progress& progress_;
    PlayerSettings& settings_;
    bool musicLookedUp_ = false;
};

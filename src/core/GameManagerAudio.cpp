// The audio side of the run-wide manager: music channels (tunes, streamed) and sound effects (decoded) by sound key.
#include "core/AudioHost.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/runtime/Engine.h"

namespace {
std::shared_ptr<engine::AudioClip> effectFor(const std::string& key) { return engine::AudioClip::load("sound/" + key); }
// A tune plays on the music stream, decoded as it sounds: loading one reads its file and nothing more.
std::shared_ptr<engine::AudioClip> tuneFor(const std::string& key) { return engine::AudioClip::loadStreamed("sound/" + key); }

// Returns the first AudioHost component of the object. An empty handle or an object without one
// gives null, which the callers take as no audio.
AudioHost* hostOf(const engine::Handle<engine::SceneObject>& music) {
    engine::SceneObject* o = music.get();
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (auto* host = dynamic_cast<AudioHost*>(c.get())) return host;
    return nullptr;
}
}  // namespace

void GameManager::playOnChannel(Channel& channel, const std::string& key, bool isforce) {
    // musicName is shared by the three channels, so a matching name is not enough. After "bg1"
    // starts on bgMusic, a request for it on an empty Select still goes on.
    if (!isforce && channel && musicName == key && channel->isPlaying()) return;
    AudioHost* host = hostOf(music);
    if (!host) return;
    auto clip = tuneFor(key);
    // Nonzero means muted, whatever the name suggests; 0 lets the tune play.
    if (data_.isSoundOn != 0) return;
    if (channel) channel->stop();
    engine::SoundVoice* source = host->PlayAudioClip(clip, true);
    // A search from position 0 can match only there, so this is a prefix test: "bg1" passes,
    // "mybg" does not. Other keys leave musicName and the channel as they were.
    if (key.rfind("bg", 0) == 0) {
        musicName = key;
        channel = source;
    }
}

void GameManager::playMusic(const std::string& key, bool isforce) { playOnChannel(bgMusic, key, isforce); }
void GameManager::playSelect(const std::string& key, bool isforce) { playOnChannel(Select, key, isforce); }
void GameManager::playGame(const std::string& key, bool isforce) { playOnChannel(Game, key, isforce); }

engine::SoundVoice* GameManager::playSfx(const std::string& key) {
    AudioHost* host = hostOf(music);
    if (!host) return nullptr;
    auto clip = effectFor(key);
    if (data_.isSfxOn != 0) return nullptr;
    engine::SoundVoice* source = host->PlayAudioClip(clip, false);
    if (!source) return nullptr;
    // A new key starts at 0 here, so its first play is recorded. Later plays add nothing until
    // stopMusic sets the mark to 0 or stopAllSFX clears the map.
    if (sfxdic[key] != 1) {
        currentSFX.emplace_back(source);
        sfxdic[key] = 1;
    }
    return source;
}

void GameManager::stopChannel(Channel& channel, const char* name) {
    if (channel) channel->stop();
    // Overwriting the shared name makes the earlier tune's key stop matching in playOnChannel.
    musicName = name;
}

void GameManager::stopBGMusic() { stopChannel(bgMusic, "bgmusic"); }
void GameManager::stopSelect() { stopChannel(Select, "Select"); }
void GameManager::stopGame() { stopChannel(Game, "Game"); }

void GameManager::stopAllSFX() {
    for (auto& s : currentSFX)
        if (s) s->stop();
    // The list and the marks are cleared together; a mark left at 1 would keep that key's next
    // source from being recorded.
    currentSFX.clear();
    sfxdic.clear();
}

void GameManager::stopMusic(const std::string& clipName) {
    engine::SceneObject* host = music.get();
    if (!host) return;
    std::vector<engine::SoundVoice*> sources;
    host->collectInSubtree(sources);
    for (engine::SoundVoice* s : sources) {
        if (clipName.empty()) {
            s->stop();
            return;
        }
        if (s->clip && s->clip->name() == clipName) {
            s->stop();
            // Uses find, not the index operator, so stopping a tune adds no entry for it.
            if (auto it = sfxdic.find(clipName); it != sfxdic.end()) it->second = 0;
            return;
        }
    }
}

engine::SceneObject* GameManager::getObjectByName(const std::string& name) const {
    const auto all = engine::Engine::current().findAll(name);
    return all.empty() ? nullptr : all.back();
}

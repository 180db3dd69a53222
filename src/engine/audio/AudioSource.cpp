// The audio source: playing, stopping, ending by the clock, and its registration for scene files.
#include "engine/audio/AudioSource.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {
// The clock that plays are timed by: the engine's unscaled time, so the game's time scale does not
// stretch sounds and a paused app (which stops the engine clock) does not end them.
double clockNow() { return Engine::exists() ? double(Engine::current().time().unscaledTime) : double(SDL_GetTicks64()) / 1000.0; }

std::string describe(const AudioSource& source) {
    const GameObject* owner = source.gameObject();
    return "audio source on \"" + (owner ? owner->name : std::string()) + "\"";
}
}  // namespace

void AudioSource::play() {
    if (!clip) {
        log::info("audio: " + describe(*this) + " has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        log::info("audio: " + describe(*this) + " is not active, \"" + clip->name() + "\" does not play");
        return;
    }
    now_.voice.start(clip, loop);
    now_.playing = true;
    now_.looping = loop;
    now_.endsAt = clockNow() + clip->length();
}

void AudioSource::stop() {
    now_.voice.release();
    now_.playing = false;
}

bool AudioSource::isPlaying() const { return now_.playing && (now_.looping || clockNow() < now_.endsAt); }

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

// Frees the channel of a play that has ended, within the frame it ends.
void AudioSource::update() {
    if (now_.playing && !isPlaying()) stop();
}

// A hidden or destroyed source falls silent at once.
void AudioSource::onDisable() { stop(); }

void registerAudioComponents(Registry& registry) {
    registry.add<AudioSource>()
        .custom("clip",
                [](AudioSource& s, const nlohmann::json& j, const RefResolver&) {
                    if (!j.is_string()) log::warn("audio: a clip is named by its sound asset, not by " + j.dump());
                    s.clip = j.is_string() ? AudioClip::load(j.get<std::string>()) : nullptr;
                })
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("rolloff", &AudioSource::rolloff);
}

}  // namespace engine

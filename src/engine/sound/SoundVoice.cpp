// The audio source: playing on a channel or the music stream, stopping, ending by the clock, and its registration
// for scene files.
#include "engine/sound/SoundVoice.h"

#include <SDL.h>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/SceneObject.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {
// The clock that plays are timed by: the engine's real seconds, so the game's speed does not
// stretch sounds and a paused app (which stops the engine clock) does not end them.
double clockNow() { return Engine::exists() ? double(Engine::current().clock().realSeconds) : double(SDL_GetTicks64()) / 1000.0; }

std::string describe(const SoundVoice& source) {
    const SceneObject* owner = source.sceneObject();
    return "audio source on \"" + (owner ? owner->name : std::string()) + "\"";
}

// A scene field naming the source's clip by its sound asset, loaded by `load` (decoded or streamed).
template <std::shared_ptr<AudioClip> (*load)(const std::string&)>
void setClip(SoundVoice& s, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_string()) log::warn("audio: a clip is named by its sound asset, not by " + j.dump());
    s.clip = j.is_string() ? load(j.get<std::string>()) : nullptr;
}
}  // namespace

void SoundVoice::play() {
    if (!clip) {
        log::info("audio: " + describe(*this) + " has no clip to play");
        return;
    }
    if (!isLive()) {
        log::info("audio: " + describe(*this) + " is not active, \"" + clip->name() + "\" does not play");
        return;
    }
    stop();
    now_.streamed = clip->streamed();
    if (now_.streamed)
        now_.tune.start(clip, loop);
    else
        now_.voice.start(clip, loop);
    now_.playing = true;
    now_.looping = loop;
    now_.endsAt = clockNow() + clip->length();
}

void SoundVoice::stop() {
    now_.voice.release();
    now_.tune.release();
    now_.playing = false;
}

bool SoundVoice::isPlaying() const {
    const bool sounding = !now_.streamed || now_.tune.held();  // a tune stops when another takes the music stream
    return now_.playing && sounding && (now_.looping || clockNow() < now_.endsAt);
}

void SoundVoice::onEnabled() {
    if (playWhenShown && clip) play();
}

// Starts a sound whose samples have just been decoded; frees the channel or the stream of a play that has ended,
// within the frame it ends.
void SoundVoice::onFrame() {
    now_.voice.startWhenDecoded();
    if (now_.playing && !isPlaying()) stop();
}

// A hidden or destroyed source falls silent at once.
void SoundVoice::onDisabled() { stop(); }

void registerAudioComponents(Registry& registry) {
    registry.add<SoundVoice>()
        .custom("clip", setClip<&AudioClip::load>)
        .custom("tune", setClip<&AudioClip::loadStreamed>)
        .field("loop", &SoundVoice::loop)
        .field("playWhenShown", &SoundVoice::playWhenShown);
}

}  // namespace engine

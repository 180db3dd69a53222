// The audio source component: plays a clip once or looping, on a mixer channel of its own or, for a streamed clip
// (a tune), on the music stream.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSystem.h"

namespace engine {

class Registry;

// Plays its clip on one mixer channel while it plays, or a streamed clip on the music stream, which holds one tune
// at a time. It plays from play() until stop(), until the clip's length has passed on the engine's unscaled clock
// (not looping), until another source starts a streamed clip over its own, or until it is hidden or destroyed.
// That clock and the stream's turns decide the end with or without a device, so silent runs answer isPlaying() alike.
class SoundVoice : public ComponentOf<SoundVoice, Behaviour> {
public:
    static constexpr const char* kTypeName = "SoundVoice";

    std::shared_ptr<AudioClip> clip;  // shared with the clip cache and other sources; a streamed one plays as a tune
    bool loop = false;                // read by play(): a change applies from the next play
    bool playWhenShown = false;       // plays each time the source becomes active and enabled

    // Plays the clip from its beginning, restarting it if it plays. Does nothing (with a log line)
    // without a clip or on a source that is not active and enabled.
    void play();
    // Stops the sound at once.
    void stop();
    // True while the source plays (see above).
    bool isPlaying() const;

    // Plays when playWhenShown is set; starts a tune once it is decoded; frees the channel of an ended play; falls
    // silent when hidden.
    void onEnabled() override;
    void onFrame() override;
    void onDisabled() override;

private:
    // What plays now; a copied source (a template, a copied object) starts stopped.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        MixerChannel voice;
        MusicHold tune;         // the music stream, held while a streamed clip plays
        bool streamed = false;  // the play is on the music stream
        bool playing = false;
        bool looping = false;
        double endsAt = 0;  // unscaled engine time at which a play that does not loop ends
    };
    Playback now_;
};

// Registers SoundVoice for scene files: "clip" (a sound asset name, decoded: an effect) or "tune" (a sound asset
// name, streamed: music), "loop" and "playWhenShown".
void registerAudioComponents(Registry& registry);

}  // namespace engine

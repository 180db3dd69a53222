// What the run-wide manager needs of the persistent audio host: starting clips on the host's object.
#pragma once

#include <memory>

#include "engine/sound/SoundVoice.h"

// Implemented by the audio host behaviour on the object "music"; the manager finds it there.
class AudioHost {
public:
    // Starts a clip on the host. A looping clip reuses a source already holding a clip of that name
    // (restarted from the beginning); otherwise a new source is added. None when the clip is none.
    virtual engine::SoundVoice* PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, bool isloop) = 0;

protected:
    ~AudioHost() = default;
};

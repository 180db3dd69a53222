// The audio host: a persistent object kept across scene switches, owns every audio source, trims effect sources, handles the back key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AudioHost.h"
#include "engine/runtime/Routine.h"
#include "engine/sound/SoundVoice.h"

class musicScript : public engine::ComponentOf<musicScript>, public AudioHost {
public:
    static constexpr const char* kTypeName = "musicScript";
    static constexpr int kMaxEffectSources = 30;  // more than this live effect sources trigger a trim
    static constexpr int kTrimCount = 15;         // the oldest this many are destroyed per trim

    // The scene the first host switches to when it starts; empty stays in the scene the game started in.
    std::string mainMenuScene = "tavrel/GameLevel/MainMenu";
    std::vector<engine::Handle<engine::SoundVoice>> asgroups;  // effect sources, oldest first

    // Starts a clip on the host. A looping clip reuses a source already holding a clip of that name
    // (restarted from the beginning); otherwise a new source is added. None when the clip is none.
    engine::SoundVoice* PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, bool isloop) override;
    // Every 0.1 s, destroys the oldest effect sources when there are too many.
    engine::Routine recycle();

    void onFirstFrame() override;
    void onFrame() override;

private:
    void onBackKey();
};

// The mixer device with its channel pool and its music stream, the silent fallback, and the voices that hold a
// channel or the stream.
#include "engine/sound/AudioSystem.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/runtime/Log.h"
#include "engine/sound/AudioClip.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kFirstChannelCount = 64;
}  // namespace

// An open mixer device: undoes, when destroyed, each step of the opening that succeeded.
// Channels are handed out one per playing source and grow in number when all are taken; the music stream plays one
// streamed clip at a time.
class Mixer {
public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer() {
        if (deviceOpen_) {
            Mix_HaltChannel(-1);
            haltStream();
            Mix_CloseAudio();
        }
        if (decodersLoaded_) Mix_Quit();
        if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device; nullptr, with the reason in whyNot, when there is none.
    static std::shared_ptr<Mixer> open(std::string& whyNot) {
        auto m = std::make_shared<Mixer>();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            whyNot = SDL_GetError();
            return nullptr;
        }
        m->subsystemStarted_ = true;
        const int decoders = Mix_Init(MIX_INIT_OGG);
        m->decodersLoaded_ = true;  // Mix_Quit undoes a partial start as well
        if ((decoders & MIX_INIT_OGG) == 0) log::warn(std::string("audio: no Ogg decoder (") + Mix_GetError() + "), Ogg sounds are silent");
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
            whyNot = Mix_GetError();
            // Closing SDL's audio right after a failed open can wait about 100 ms for its device thread; the idle
            // subsystem stays up for the run instead (a later open starts it again, which only counts up).
            m->subsystemStarted_ = false;
            return nullptr;
        }
        m->deviceOpen_ = true;
        m->busy_.assign(size_t(Mix_AllocateChannels(kFirstChannelCount)), false);
        return m;
    }

    // A free channel, doubling the pool when every channel is taken; -1 when the pool cannot grow.
    int acquire() {
        for (size_t i = 0; i < busy_.size(); ++i)
            if (!busy_[i]) return take(int(i));
        const int before = int(busy_.size());
        const int after = Mix_AllocateChannels(before * 2);
        if (after <= before) {
            log::warn("audio: cannot add mixer channels beyond " + std::to_string(before) + ", a sound is skipped");
            return -1;
        }
        busy_.resize(size_t(after), false);
        return take(before);
    }

    // Stops the channel's sound and hands the channel back.
    void release(int channel) {
        Mix_HaltChannel(channel);
        busy_[size_t(channel)] = false;
    }

    int channelCount() const { return int(busy_.size()); }

    // Streams the clip on the music stream in place of the tune there (looping forever or once); false, with the
    // decoder's reason in whyNot, when its file cannot be opened or played.
    bool stream(const std::shared_ptr<const AudioClip>& clip, bool loop, std::string& whyNot) {
        haltStream();
        std::unique_ptr<Mix_Music, MusicFree> music(Mix_LoadMUS_RW(clip->openBytes(), 1));
        if (!music || Mix_PlayMusic(music.get(), loop ? -1 : 1) != 0) {
            whyNot = Mix_GetError();
            return false;
        }
        streamedClip_ = clip;
        music_ = std::move(music);
        return true;
    }

    // Stops the tune on the music stream and lets go of its file.
    void haltStream() {
        music_.reset();  // halts it, before the bytes it reads go
        streamedClip_.reset();
    }

private:
    struct MusicFree {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    int take(int channel) {
        busy_[size_t(channel)] = true;
        return channel;
    }

    std::vector<bool> busy_;
    std::shared_ptr<const AudioClip> streamedClip_;  // its file's bytes are read while its tune streams
    std::unique_ptr<Mix_Music, MusicFree> music_;
    bool subsystemStarted_ = false;
    bool decodersLoaded_ = false;
    bool deviceOpen_ = false;
};

AudioSystem& AudioSystem::instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() { close(); }

bool AudioSystem::open() {
    close();
    std::string whyNot;
    mixer_ = Mixer::open(whyNot);
    // Clips loaded while silent have no samples; the next load decodes them for the device.
    AudioClip::unloadAll();
    if (!mixer_) {
        log::warn("audio: no device (" + whyNot + "), sound is off");
        return false;
    }
    if (paused_) Mix_Pause(-1);  // the stream is empty: a tune started while paused pauses it
    log::info("audio: device open, " + std::to_string(mixer_->channelCount()) + " channels");
    return true;
}

void AudioSystem::close() {
    if (!mixer_) return;
    Mix_HaltChannel(-1);
    AudioClip::unloadAll();  // samples go while the device that decoded them is still open
    mixer_.reset();
}

void AudioSystem::pauseAll() {
    paused_ = true;
    if (!mixer_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioSystem::resumeAll() {
    paused_ = false;
    if (!mixer_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

int AudioSystem::channelCount() const { return mixer_ ? mixer_->channelCount() : 0; }

void MixerChannel::start(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    release();
    if (clip && clip->decoding()) {
        waitedFor_ = clip;
        loop_ = loop;
        return;
    }
    AudioSystem& system = AudioSystem::instance();
    Mix_Chunk* samples = clip ? clip->samples() : nullptr;
    if (!system.mixer_ || !samples) return;
    const int channel = system.mixer_->acquire();
    if (channel < 0) return;
    if (Mix_PlayChannel(channel, samples, loop ? -1 : 0) < 0) {
        log::warn("audio: cannot play \"" + clip->name() + "\" (" + Mix_GetError() + ")");
        system.mixer_->release(channel);
        return;
    }
    if (system.paused_) Mix_Pause(channel);
    mixer_ = system.mixer_;
    clip_ = clip;
    channel_ = channel;
}

void MixerChannel::startWhenDecoded() {
    if (!waitedFor_ || waitedFor_->decoding()) return;
    const std::shared_ptr<const AudioClip> clip = std::move(waitedFor_);
    start(clip, loop_);
}

void MixerChannel::release() {
    if (auto mixer = mixer_.lock()) mixer->release(channel_);
    mixer_.reset();
    waitedFor_.reset();
    clip_.reset();
    channel_ = -1;
}

void MusicHold::start(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    release();
    AudioSystem& system = AudioSystem::instance();
    turn_ = system.streamTurn_ = ++system.turnsGiven_;
    if (!system.mixer_) return;
    std::string whyNot;
    if (clip && system.mixer_->stream(clip, loop, whyNot)) {
        if (system.paused_) Mix_PauseMusic();
        return;
    }
    system.mixer_->haltStream();  // the tune another hold had stops all the same
    if (clip) log::warn("audio: \"" + clip->name() + "\" cannot be streamed (" + whyNot + "), it plays silently");
}

void MusicHold::release() {
    if (!turn_) return;
    AudioSystem& system = AudioSystem::instance();
    if (held()) {
        system.streamTurn_ = 0;
        if (system.mixer_) system.mixer_->haltStream();
    }
    turn_ = 0;
}

bool MusicHold::held() const { return turn_ && turn_ == AudioSystem::instance().streamTurn_; }

}  // namespace engine

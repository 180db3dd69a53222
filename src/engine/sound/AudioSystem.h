// Sound output: the mixer device (or silence when there is none), its channels, its one music stream, and pause /
// resume.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class Mixer;

// The process's sound output. Without a device it is silent: nothing sounds, and audio sources keep
// time by the engine clock alone, so the game behaves the same with or without sound.
class AudioSystem {
public:
    // The audio system of this process; silent until open() finds a device.
    static AudioSystem& instance();

    // Opens the sound device (44100 Hz stereo) with the Ogg decoder and 64 channels, closing any open one
    // first. Without a device: one log line, silent mode. True when a device is open.
    bool open();
    // Stops every sound and closes the device; clips loaded so far lose their samples. Safe when closed.
    void close();
    // True while a device is open; false in silent mode.
    bool hasDevice() const { return mixer_ != nullptr; }

    // Pauses every sound and the music stream (the app went to the background) and resumes them; sounds started
    // while paused wait for the resume.
    void pauseAll();
    void resumeAll();
    // True between pauseAll() and resumeAll().
    bool paused() const { return paused_; }

    // Mixer channels allocated so far (0 when silent); the count grows as more sources play at once.
    int channelCount() const;

private:
    friend class MixerChannel;
    friend class MusicHold;
    AudioSystem() = default;
    ~AudioSystem();

    std::shared_ptr<Mixer> mixer_;
    bool paused_ = false;
    // Turns on the music stream: each start takes a new one. The stream's is the turn of the hold that has it
    // (0: none), with or without a device.
    std::uint64_t turnsGiven_ = 0;
    std::uint64_t streamTurn_ = 0;
};

// One mixer channel held by a playing source, with the clip it plays. Releasing it (or destroying it)
// stops its sound at once and frees the channel.
class MixerChannel {
public:
    MixerChannel() = default;
    MixerChannel(const MixerChannel&) = delete;
    MixerChannel& operator=(const MixerChannel&) = delete;
    ~MixerChannel() { release(); }

    // Releases the held channel, then starts the clip's samples on a free one (looping forever or once).
    // Holds nothing when the system is silent or the clip has no samples. A clip still decoding is waited for:
    // startWhenDecoded() starts it once its samples are there.
    void start(const std::shared_ptr<const AudioClip>& clip, bool loop);
    // Starts the clip waited for once its samples are ready; nothing otherwise. Each frame.
    void startWhenDecoded();
    // Stops the sound and frees the channel; nothing happens when none is held.
    void release();

private:
    std::weak_ptr<Mixer> mixer_;                  // expires when the device closes, which frees every channel
    std::shared_ptr<const AudioClip> clip_;       // keeps the samples alive while they sound
    std::shared_ptr<const AudioClip> waitedFor_;  // a clip asked to play while it decodes
    bool loop_ = false;
    int channel_ = -1;
};

// The process's one music stream as a voice holds it, for a streamed clip: the mixer reads the clip's file bytes and
// decodes them a little at a time as they sound, so a tune never waits to be decoded and never sits decoded in
// memory. Starting takes the stream from whichever hold had it (its tune stops); releasing (or destroying) the hold
// stops the tune while the stream is still its own.
class MusicHold {
public:
    MusicHold() = default;
    MusicHold(const MusicHold&) = delete;
    MusicHold& operator=(const MusicHold&) = delete;
    ~MusicHold() { release(); }

    // Takes the stream and streams the clip on it (looping forever or once). Without a device, or when the
    // clip cannot be streamed (with a log line), the stream is still taken, silently.
    void start(const std::shared_ptr<const AudioClip>& clip, bool loop);
    // Stops the tune when the stream is this hold's and lets go of it; nothing otherwise.
    void release();
    // True from start() until release() or until another hold takes the stream.
    bool held() const;

private:
    std::uint64_t turn_ = 0;  // the turn this hold took; 0: none
};

}  // namespace engine

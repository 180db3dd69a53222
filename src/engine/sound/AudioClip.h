// Sound clips loaded by asset name, shared through a cache: samples for the mixer (effects) or the file's bytes for
// the music stream (tunes), and the length.
#pragma once

#include <future>
#include <memory>
#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

// A sound, loaded once per asset name and shared by every source that plays it.
class AudioClip {
public:
    // The clip of a sound asset ("sound/click" is assets/sound/click.ogg or .wav), decoded for the device
    // when one is open. nullptr, with a log line, when the asset is missing or unreadable. A long sound is decoded on a
    // worker thread, so loading never holds up a frame: its samples come later (see decoding()).
    static std::shared_ptr<AudioClip> load(const std::string& assetName);
    // The clip of a tune: its file's bytes as the asset source gives them, kept whole (a few hundred KB where the
    // decoded samples would take megabytes) and decoded by the music stream a little at a time as it plays. Nothing is
    // decoded here. nullptr, with a log line, when the asset is missing or its length cannot be read from it.
    static std::shared_ptr<AudioClip> loadStreamed(const std::string& assetName);
    // Frees the samples of every loaded clip and empties the cache; the audio system calls it when the
    // device opens or closes. Clips still held elsewhere stay usable, silent.
    static void unloadAll();
    // Forgets the clips no source holds (memory runs low); each is loaded again when next played.
    static void dropUnused();

    // A clip without samples: it plays silently for its length (clips from load() have samples).
    AudioClip(const std::string& assetName, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The last part of the asset name ("click"); the game tells clips apart by it.
    const std::string& name() const { return name_; }
    // Length in seconds, the same with or without a device.
    double length() const { return length_; }
    // The decoded samples, owned by the clip; nullptr when silent or still decoding. Main thread.
    Mix_Chunk* samples() const;
    // True while the worker decodes the samples.
    bool decoding() const;
    // True for a clip of loadStreamed(): it plays on the music stream, one tune at a time, never on a channel.
    bool streamed() const { return streamed_; }
    // A stream over a streamed clip's file bytes, which stay as long as the clip; the caller owns it. nullptr for a
    // clip that is not streamed.
    SDL_RWops* openBytes() const;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };

    // Takes the worker's samples once it is done; a decoding that failed leaves the clip silent, with a log line.
    void collect() const;

    std::string name_;
    double length_;
    bool streamed_ = false;
    std::string bytes_;  // a streamed clip's file, read while it plays
    mutable std::unique_ptr<Mix_Chunk, ChunkFree> samples_;
    struct Decoded {
        Mix_Chunk* samples = nullptr;
        std::string error;  // the decoder's message when there are none (SDL keeps errors per thread)
    };
    mutable std::future<Decoded> decoded_;  // the worker's samples, valid until collected
};

}  // namespace engine

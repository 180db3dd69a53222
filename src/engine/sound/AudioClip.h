// Sound clips loaded by asset name, shared through a cache: samples for the mixer and the length.
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound, loaded once per asset name and shared by every source that plays it.
class AudioClip {
public:
    // The clip of a sound asset ("sound/click" is assets/sound/click.ogg or .wav), decoded for the device
    // when one is open. nullptr, with a log line, when the asset is missing or unreadable.
    static std::shared_ptr<AudioClip> load(const std::string& assetName);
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
    // The decoded samples, owned by the clip; nullptr when silent.
    Mix_Chunk* samples() const { return samples_.get(); }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };

    std::string name_;
    double length_;
    std::unique_ptr<Mix_Chunk, ChunkFree> samples_;
};

}  // namespace engine

// Clip loading: the cache by asset name, decoding effects for the device, keeping tunes' files for the music stream,
// and lengths read from the files.
#include "engine/sound/AudioClip.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"
#include "engine/sound/AudioSystem.h"

namespace engine {

namespace {

// Decoded sounds longer than this (effects are a few KB; tunes are streamed instead) are decoded on a worker thread:
// 200 KB of Ogg take about 50 ms. The browser page has no threads: it decodes every such sound as it loads.
constexpr size_t kDecodeAheadBytes = 64 * 1024;
#ifdef __EMSCRIPTEN__
constexpr bool kDecodesAhead = false;
#else
constexpr bool kDecodesAhead = true;
#endif

// Clips by asset name and whether they are streamed: one name may be loaded both ways.
using ClipKey = std::pair<std::string, bool>;
std::map<ClipKey, std::shared_ptr<AudioClip>>& cache() {
    static std::map<ClipKey, std::shared_ptr<AudioClip>> clips;
    return clips;
}

struct SoundFile {
    std::string path;  // in the asset source
    std::string bytes;
};

// The file of a sound asset with its bytes; nothing, with a log line, when it is missing.
std::optional<SoundFile> readSound(const std::string& assetName) {
    const auto file = assets::resolve(assetName, assets::Kind::Sound);
    auto bytes = file ? assets::read(*file) : std::nullopt;
    if (!bytes) {
        log::warn("audio: sound \"" + assetName + "\" is missing");
        return std::nullopt;
    }
    return SoundFile{*file, std::move(*bytes)};
}

struct WavFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// Reads an unsigned little-endian number of `size` bytes at `at`; the caller checks the bounds.
uint64_t littleEndian(const std::string& bytes, size_t at, size_t size) {
    uint64_t v = 0;
    for (size_t i = size; i-- > 0;) v = (v << 8) | uint8_t(bytes[at + i]);
    return v;
}

// Length of an Ogg Vorbis stream: the sample position of its last page over the rate given in the
// identification header. Reading the pages needs no decoder, so silent runs know lengths too.
std::optional<double> oggLength(const std::string& bytes) {
    const size_t header = bytes.find("\x01vorbis");
    if (header == std::string::npos || header + 16 > bytes.size()) return std::nullopt;
    const uint64_t rate = littleEndian(bytes, header + 12, 4);
    if (rate == 0) return std::nullopt;
    constexpr uint8_t kLastPage = 0x04;
    for (size_t page = bytes.rfind("OggS"); page != std::string::npos; page = page ? bytes.rfind("OggS", page - 1) : std::string::npos) {
        if (page + 14 > bytes.size() || bytes[page + 4] != 0 || !(uint8_t(bytes[page + 5]) & kLastPage)) continue;
        const auto samples = int64_t(littleEndian(bytes, page + 6, 8));
        if (samples >= 0) return double(samples) / double(rate);
    }
    return std::nullopt;
}

// A stream over bytes that stay alive while it is read.
SDL_RWops* bytesStream(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

// Length of a WAV file from its decoded size and format.
std::optional<double> wavLength(const std::string& bytes) {
    SDL_AudioSpec format;
    Uint8* raw = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(bytesStream(bytes), 1, &format, &raw, &size)) return std::nullopt;
    std::unique_ptr<Uint8, WavFree> owned(raw);
    const double bytesPerSecond = double(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels * format.freq;
    if (bytesPerSecond <= 0) return std::nullopt;
    return size / bytesPerSecond;
}

std::optional<double> fileLength(const std::string& file, const std::string& bytes) {
    return file.ends_with(".ogg") ? oggLength(bytes) : wavLength(bytes);
}

// Length of samples decoded for the open device.
std::optional<double> samplesLength(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return std::nullopt;
    return chunk.alen / (double(SDL_AUDIO_BITSIZE(format) / 8) * channels * frequency);
}
}  // namespace

void AudioClip::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioClip::AudioClip(const std::string& assetName, double lengthSeconds) : name_(assets::baseName(assetName)), length_(lengthSeconds) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::load(const std::string& assetName) {
    const ClipKey key{assetName, false};
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto file = readSound(assetName);
    if (!file) return nullptr;
    const bool device = AudioSystem::instance().hasDevice();
    std::optional<double> length = fileLength(file->path, file->bytes);
    if (kDecodesAhead && device && length && file->bytes.size() > kDecodeAheadBytes) {
        auto clip = std::make_shared<AudioClip>(assetName, *length);
        clip->decoded_ = std::async(std::launch::async, [bytes = std::move(file->bytes)] {
            Mix_Chunk* samples = Mix_LoadWAV_RW(bytesStream(bytes), 1);
            return Decoded{samples, samples ? "" : Mix_GetError()};
        });
        cache().emplace(key, clip);
        return clip;
    }
    std::unique_ptr<Mix_Chunk, ChunkFree> samples(device ? Mix_LoadWAV_RW(bytesStream(file->bytes), 1) : nullptr);
    const std::string decodeError = device && !samples ? std::string(" (") + Mix_GetError() + ")" : "";
    if (!length && samples) length = samplesLength(*samples);
    if (!length) {
        log::warn("audio: sound \"" + assetName + "\" cannot be read from " + assets::describe(file->path) + decodeError);
        return nullptr;
    }
    if (!decodeError.empty()) log::warn("audio: sound \"" + assetName + "\" cannot be decoded" + decodeError + ", it plays silently");
    auto clip = std::make_shared<AudioClip>(assetName, *length);
    clip->samples_ = std::move(samples);
    cache().emplace(key, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadStreamed(const std::string& assetName) {
    const ClipKey key{assetName, true};
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto file = readSound(assetName);
    if (!file) return nullptr;
    const std::optional<double> length = fileLength(file->path, file->bytes);
    if (!length) {
        log::warn("audio: sound \"" + assetName + "\" cannot be read from " + assets::describe(file->path));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(assetName, *length);
    clip->streamed_ = true;
    clip->bytes_ = std::move(file->bytes);
    cache().emplace(key, clip);
    return clip;
}

SDL_RWops* AudioClip::openBytes() const { return streamed_ ? bytesStream(bytes_) : nullptr; }

void AudioClip::collect() const {
    if (!decoded_.valid() || decoded_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const Decoded decoded = decoded_.get();
    samples_.reset(decoded.samples);
    if (!samples_) log::warn("audio: sound \"" + name_ + "\" cannot be decoded (" + decoded.error + "), it plays silently");
}

Mix_Chunk* AudioClip::samples() const {
    collect();
    return samples_.get();
}

bool AudioClip::decoding() const {
    collect();
    return decoded_.valid();
}

void AudioClip::dropUnused() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

void AudioClip::unloadAll() {
    for (auto& [name, clip] : cache()) {
        if (clip->decoded_.valid()) clip->decoded_.wait();  // samples still decoding for this device are freed too
        clip->collect();
        clip->samples_.reset();
    }
    cache().clear();
}

}  // namespace engine

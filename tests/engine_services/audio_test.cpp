// Sound with SDL's dummy device and with no device at all: clips, sources, ends by the clock, channels, the music
// stream.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Registry.h"
#include "engine/sound/SoundVoice.h"

namespace {
using engine::AudioClip;
using engine::AudioSystem;
using engine::SoundVoice;

constexpr double kBeepSeconds = 2.0;

// Appends the low bytes of value, least significant first, as WAV and Ogg store their numbers.
// Higher bytes are dropped: 8000 (0x1f40) in 4 bytes is 40 1f 00 00.
void put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV file of a quiet tone.
void writeWav(const std::filesystem::path& file, double seconds) {
    constexpr uint32_t rate = 8000;
    // Beep.wav at 2 s has 16000 samples, 32000 bytes of data.
    const auto samples = uint32_t(seconds * rate);
    std::string data;
    // A square wave with a period of 40 samples, 200 Hz at this rate. The casts turn -800 into its
    // 16-bit two's complement, 0xfce0, so it is stored as e0 fc.
    for (uint32_t i = 0; i < samples; ++i) put(data, uint16_t(int16_t(i % 40 < 20 ? 800 : -800)), 2);
    std::string wav = "RIFF";
    // A RIFF size counts what follows the size field itself: 4 bytes of "WAVE", 24 of the fmt
    // chunk and 8 of the data chunk's header make the 36.
    put(wav, 36 + data.size(), 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2);  // PCM
    put(wav, 1, 2);  // mono
    put(wav, rate, 4);
    put(wav, rate * 2, 4);  // bytes per second
    put(wav, 2, 2);         // bytes per frame
    put(wav, 16, 2);        // bits per sample
    wav += "data";
    put(wav, data.size(), 4);
    std::ofstream(file, std::ios::binary) << wav << data;
}

// Builds a page holding one packet in a single segment. The payload must stay under 255 bytes: its
// length goes into one byte, and Ogg reads 255 there as a packet that continues. Flag 0x02 marks
// the stream's first page, 0x04 its last, and granule is the count of samples up to the page's
// end.
std::string oggPage(uint8_t flags, uint64_t granule, const std::string& payload) {
    std::string page = "OggS";
    page.push_back(0);  // stream structure version
    page.push_back(char(flags));
    put(page, granule, 8);
    put(page, 1, 4);  // stream serial number
    put(page, 0, 8);  // page sequence number and checksum (not read)
    page.push_back(1);
    page.push_back(char(payload.size()));
    return page + payload;
}

// An Ogg file with a Vorbis identification header (44100 Hz) and a last page at 22050 samples: 0.5 s by its
// pages, though its audio cannot be decoded.
void writeUndecodableOgg(const std::filesystem::path& file) {
    std::string id = "\x01vorbis";
    put(id, 0, 4);  // version
    id.push_back(2);
    put(id, 44100, 4);
    // Fills the header to the 30 bytes Vorbis gives it. The block sizes and the framing bit are
    // left zero, which Vorbis does not allow, so the sample rate can be read while a decoder has
    // to refuse the stream.
    id += std::string(14, '\0');
    std::ofstream(file, std::ios::binary) << oggPage(0x02, 0, id) << oggPage(0x00, 0, "noise") << oggPage(0x04, 22050, "more noise");
}

// Channels sounding, and paused, in the mixer; none when no device is open (the mixer then has no channels).
int mixerPlaying() { return AudioSystem::instance().hasDevice() ? Mix_Playing(-1) : 0; }
// The device is asked for first, so a silent run counts 0 and the same expectations serve both
// runs.
int mixerPaused() { return AudioSystem::instance().hasDevice() ? Mix_Paused(-1) : 0; }
// A tune on the mixer's music stream, and that stream paused; never when no device is open.
bool musicStreaming() { return AudioSystem::instance().hasDevice() && Mix_PlayingMusic(); }
// Mix_PlayingMusic also reports a paused tune as playing, so a test of a pause has to ask this as
// well.
bool musicPaused() { return AudioSystem::instance().hasDevice() && Mix_PausedMusic(); }

// One way to run the suite: the SDL driver to ask for, and whether a device is expected to open
// with it. GoogleTest finds PrintTo by argument lookup and names the driver in failures instead of
// dumping the struct's bytes.
struct Output {
    const char* driver;
    bool device;
    friend void PrintTo(const Output& o, std::ostream* out) { *out << "SDL audio driver " << o.driver; }
};

// Runs each test twice, once per Output, against a fresh engine and asset folder. The AudioSystem
// is one shared instance, so it is opened and closed around each test.
class AudioTest : public ::testing::TestWithParam<Output> {
protected:
    // The order matters. SDL reads the driver's name when audio is opened, so the variable is set
    // first, and overwritten because the other run leaves its own value there. The log is cleared
    // just before open(), so what a test finds in it comes from opening or later.
    void SetUp() override {
        engine::log::setQuiet(true);
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        std::filesystem::create_directories(assets.path / "sound");
        writeWav(assets.path / "sound" / "beep.wav", kBeepSeconds);
        writeUndecodableOgg(assets.path / "sound" / "tune.ogg");
        engine::assets::setRoot(assets.path);
        engine::log::clear();
        // Kept rather than asserted, since the run without a device expects it to fail.
        opened = AudioSystem::instance().open();
    }
    // Runs before the fixture's members are destroyed, so sources still alive in the engine are
    // destroyed after the device has closed.
    void TearDown() override { AudioSystem::instance().close(); }

    bool device() const { return GetParam().device; }
    // Channels sounding in the mixer: as many as playing sources with a device, none without.
    int sounding(int playingSources) const { return device() ? playingSources : 0; }

    SoundVoice* speaker(bool loop = false) {
        auto* s = engine.create("speaker")->add<SoundVoice>();
        s->clip = AudioClip::load("sound/beep");
        s->loop = loop;
        return s;
    }
    // A source of a tune: the sound asset streamed.
    SoundVoice* tuneSpeaker(const std::string& asset, bool loop = true) {
        // Tunes loop unless told otherwise, unlike speaker(), so a tune that falls silent in a
        // test was stopped or replaced rather than finished.
        auto* s = engine.create("radio")->add<SoundVoice>();
        s->clip = AudioClip::loadStreamed(asset);
        s->loop = loop;
        return s;
    }

    // Declared before the engine and so destroyed after it: the files outlive the sources that use
    // them.
    TempFolder assets;
    engine::Engine engine;
    bool opened = false;
};

// SDL has no driver of the second name, so opening fails on any machine. The lambda supplies the
// names because GoogleTest allows only letters, digits and underscores in them, which rules out
// the driver's own text.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioTest, ::testing::Values(Output{"dummy", true}, Output{"no-such-driver", false}),
                         [](const auto& output) { return output.param.device ? "DummyDevice" : "NoDevice"; });

TEST_P(AudioTest, OpensTheDeviceOrFallsSilentWithOneLogLine) {
    EXPECT_EQ(opened, device());
    EXPECT_EQ(AudioSystem::instance().hasDevice(), device());
    // Compared with !device() rather than only expected, so the run with a device also checks that
    // the line is absent.
    EXPECT_EQ(engine::log::contains("audio: no device ("), !device());
    EXPECT_EQ(engine::log::contains("sound is off"), !device());
}

TEST_P(AudioTest, ClipsLoadOncePerNameWithTheirLength) {
    auto beep = AudioClip::load("sound/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_NEAR(beep->length(), kBeepSeconds, 1e-3);
    // Samples exist only for a device to play them; the length above is known in both runs.
    EXPECT_EQ(beep->samples() != nullptr, device());
    EXPECT_EQ(AudioClip::load("sound/beep"), beep);

    auto tune = AudioClip::load("sound/tune");  // known by its pages, silent either way
    ASSERT_TRUE(tune);
    // The last page's 22050 samples over the header's 44100 Hz.
    EXPECT_NEAR(tune->length(), 0.5, 1e-9);
    EXPECT_EQ(tune->samples(), nullptr);

    auto streamedBeep = AudioClip::loadStreamed("sound/beep");  // the same file as a tune: its bytes, not decoded
    ASSERT_TRUE(streamedBeep);
    // The decoded and the streamed clip of one file are separate objects, and each loader returns
    // its own again when asked twice.
    EXPECT_NE(streamedBeep, beep);
    EXPECT_TRUE(streamedBeep->streamed());
    EXPECT_FALSE(beep->streamed());
    EXPECT_EQ(streamedBeep->samples(), nullptr);
    EXPECT_NEAR(streamedBeep->length(), kBeepSeconds, 1e-3);
    EXPECT_EQ(AudioClip::loadStreamed("sound/beep"), streamedBeep);

    // Both loaders must report a missing file the same way. Clearing the log inside the loop keeps
    // the first loader's line from passing for the second's.
    for (auto* load : {&AudioClip::load, &AudioClip::loadStreamed}) {
        engine::log::clear();
        EXPECT_EQ(load("sound/nothing"), nullptr);
        EXPECT_TRUE(engine::log::contains("\"sound/nothing\" is missing"));
    }
}

TEST_P(AudioTest, TunesStreamOneAtATimeBesideEffectsOnTheirChannels) {
    writeWav(assets.path / "sound" / "song.wav", 20);
    SoundVoice* menu = tuneSpeaker("sound/beep");
    SoundVoice* game = tuneSpeaker("sound/song");
    SoundVoice* effect = speaker();
    menu->play();
    effect->play();
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_EQ(musicStreaming(), device());
    EXPECT_EQ(mixerPlaying(), sounding(1));  // the effect alone holds a channel

    game->play();  // takes the stream: the menu's tune stops
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_TRUE(game->isPlaying());
    menu->stop();  // a tune that lost the stream leaves the one on it alone
    engine.tick(0.016f);
    EXPECT_TRUE(game->isPlaying());
    EXPECT_EQ(musicStreaming(), device());
    EXPECT_EQ(mixerPlaying(), sounding(1));

    game->stop();
    EXPECT_FALSE(musicStreaming());
    EXPECT_TRUE(effect->isPlaying());
    menu->play();  // a stopped tune plays again
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_EQ(musicStreaming(), device());
}

TEST_P(AudioTest, ATuneKeepsItsFileWhileItStreamsAndLetsGoOfItWhenItStops) {
    SoundVoice* radio = tuneSpeaker("sound/beep");
    // A weak pointer does not keep the clip alive, so expired() tells whether anything else still
    // does.
    const std::weak_ptr<AudioClip> file = radio->clip;
    radio->play();
    radio->clip.reset();                                         // the source lets go of its clip
    AudioClip::dropUnused();                                     // and so does the cache, unless the stream still holds it
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the mixer's thread reads the file meanwhile
    // With a device the stream is the holder left. Without one nothing streams, so the clip is
    // gone, yet the source below still counts as playing.
    EXPECT_EQ(file.expired(), !device());
    EXPECT_EQ(musicStreaming(), device());
    EXPECT_TRUE(radio->isPlaying());
    radio->stop();
    AudioClip::dropUnused();
    EXPECT_TRUE(file.expired());
    EXPECT_FALSE(musicStreaming());
}

TEST_P(AudioTest, ATuneThatCannotBeStreamedKeepsTimeSilentlyWithALogLine) {
    SoundVoice* s = tuneSpeaker("sound/tune", false);  // 0.5 s by its pages, no audio in them
    engine::log::clear();
    s->play();
    // Without a device no streaming is attempted, so there is no failure to log.
    EXPECT_EQ(engine::log::contains("\"tune\" cannot be streamed ("), device());
    EXPECT_FALSE(musicStreaming());
    EXPECT_TRUE(s->isPlaying());
    engine.tick(0.6f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioTest, ALongSoundIsDecodedAheadAndPlaysOnceItsSamplesAreThere) {
    constexpr double kSongSeconds = 20;  // 320 KB of samples: decoded on a worker, as the tunes are
    writeWav(assets.path / "sound" / "song.wav", kSongSeconds);
    auto song = AudioClip::load("sound/song");
    ASSERT_TRUE(song);
    EXPECT_NEAR(song->length(), kSongSeconds, 1e-3);  // known from the file at once
    auto* radio = engine.create("radio")->add<SoundVoice>();
    auto* stopped = engine.create("stopped")->add<SoundVoice>();
    for (SoundVoice* s : {radio, stopped}) {
        s->clip = song;
        s->loop = true;
        s->play();
    }
    stopped->stop();  // stopped while it waited: it never starts
    EXPECT_TRUE(radio->isPlaying());
    // Waits in steps of 1 ms with a bounded number of tries, so a decode that never ends fails at
    // the assertion instead of hanging the test.
    for (int i = 0; i < 2000 && song->decoding(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(song->decoding());
    engine.tick(0.016f);  // the frame after the samples arrive starts the play waiting for them
    // One channel, not two: the source stopped while it waited must not start when the samples
    // arrive.
    EXPECT_EQ(mixerPlaying(), sounding(1));
    EXPECT_EQ(song->samples() != nullptr, device());
}

TEST_P(AudioTest, DroppingUnusedClipsKeepsTheOnesHeld) {
    auto held = AudioClip::load("sound/beep");
    // The returned pointer is a temporary, so after this line the test itself holds nothing of the
    // tune.
    const std::weak_ptr<AudioClip> idle = AudioClip::load("sound/tune");
    AudioClip::dropUnused();
    EXPECT_TRUE(idle.expired());
    EXPECT_EQ(AudioClip::load("sound/beep"), held);  // the same clip, still playable
    EXPECT_EQ(held->samples() != nullptr, device());
    EXPECT_TRUE(AudioClip::load("sound/tune"));  // loaded again from its asset
}

TEST_P(AudioTest, PlayAndStop) {
    SoundVoice* s = speaker();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(mixerPlaying(), sounding(1));
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixerPlaying(), 0);
}

TEST_P(AudioTest, APlayEndsWithItsClipUnlessItLoops) {
    struct Case {
        bool loop;
        float elapsed;
        bool playing;
    };
    // The clip lasts 2 s: 1.5 s is before its end, 2.5 s after it, and 7 s is well into the fourth
    // round of a loop.
    for (const Case c : {Case{false, 1.5f, true}, Case{false, 2.5f, false}, Case{true, 7.0f, true}}) {
        SoundVoice* s = speaker(c.loop);
        s->play();
        // Moves the engine's clock without waiting, so the mixer has hardly played anything. An
        // ended play must therefore have its channel silenced by the source.
        engine.tick(c.elapsed);
        EXPECT_EQ(s->isPlaying(), c.playing) << "loop " << c.loop << " after " << c.elapsed << " s";
        EXPECT_EQ(mixerPlaying(), sounding(c.playing)) << "loop " << c.loop << " after " << c.elapsed << " s";
        // The source stays in the engine, so a looping one would otherwise be counted in a later
        // case.
        s->stop();
    }
}

TEST_P(AudioTest, PlayingAgainRestartsFromTheBeginning) {
    SoundVoice* s = speaker();
    s->play();
    engine.tick(1.5f);
    s->play();
    // 2.5 s after the first play but only 1 s after the second, so it still sounds only if the
    // restart reset its time. The next tick brings the second play to 2.5 s and ends it.
    engine.tick(1.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(mixerPlaying(), sounding(1));
    engine.tick(1.5f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioTest, DozensOfSourcesPlayAtOnce) {
    constexpr int kSources = 150;  // beyond the first 64 channels
    std::vector<SoundVoice*> sources;
    for (int i = 0; i < kSources; ++i) {
        sources.push_back(speaker());
        sources.back()->play();
    }
    for (SoundVoice* s : sources) EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(mixerPlaying(), sounding(kSources));
    // At least as many, since channels may be added in blocks.
    EXPECT_GE(AudioSystem::instance().channelCount(), sounding(kSources));
}

TEST_P(AudioTest, DestroyedOrHiddenSourcesFallSilent) {
    // All three loop, so none can fall silent by reaching its end.
    SoundVoice* removed = speaker(true);
    SoundVoice* inDestroyedObject = speaker(true);
    SoundVoice* hidden = speaker(true);
    for (SoundVoice* s : {removed, inDestroyedObject, hidden}) s->play();
    EXPECT_EQ(mixerPlaying(), sounding(3));

    engine::Handle<SoundVoice> removedHandle(removed);
    engine.destroyNow(removed);
    EXPECT_FALSE(removedHandle);
    EXPECT_EQ(mixerPlaying(), sounding(2));

    // Unlike destroyNow above, whose effect is checked at once, this one is checked after a tick.
    engine.destroy(inDestroyedObject->sceneObject());
    engine.tick(0.02f);
    EXPECT_EQ(mixerPlaying(), sounding(1));

    hidden->sceneObject()->setActive(false);
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_EQ(mixerPlaying(), 0);
}

TEST_P(AudioTest, PauseHoldsEverySoundUntilResume) {
    SoundVoice* before = speaker(true);
    before->play();
    AudioSystem::instance().pauseAll();
    SoundVoice* during = speaker(true);
    during->play();
    EXPECT_TRUE(before->isPlaying());
    EXPECT_TRUE(during->isPlaying());
    // A sound started during the pause takes its channel already held, so both count as paused
    // while both sources report playing.
    EXPECT_EQ(mixerPaused(), sounding(2));
    AudioSystem::instance().resumeAll();
    EXPECT_EQ(mixerPaused(), 0);
    EXPECT_EQ(mixerPlaying(), sounding(2));
}

TEST_P(AudioTest, PauseHoldsTheTuneStartedBeforeOrDuringIt) {
    for (const bool startedDuring : {false, true}) {
        SoundVoice* tune = tuneSpeaker("sound/beep");
        if (!startedDuring) tune->play();
        AudioSystem::instance().pauseAll();
        if (startedDuring) tune->play();
        EXPECT_TRUE(tune->isPlaying()) << "started during the pause: " << startedDuring;
        EXPECT_EQ(musicPaused(), device()) << "started during the pause: " << startedDuring;
        AudioSystem::instance().resumeAll();
        EXPECT_FALSE(musicPaused()) << "started during the pause: " << startedDuring;
        EXPECT_EQ(musicStreaming(), device()) << "started during the pause: " << startedDuring;
        // Frees the stream, so the second pass starts with no tune on it.
        tune->stop();
    }
}

TEST_P(AudioTest, SceneFieldsNameTheClipOrTheTuneAndPlayWhenShown) {
    engine::Registry registry;
    engine::registerAudioComponents(registry);
    const engine::ComponentType* type = registry.find("SoundVoice");
    ASSERT_NE(type, nullptr);
    struct Case {
        const char* field;
        bool streamed;
    };
    for (const Case c : {Case{"clip", false}, Case{"tune", true}}) {
        auto component = type->create();
        const nlohmann::json fields = {{c.field, "sound/beep"}, {"loop", true}, {"playWhenShown", true}};
        // The fields are set before the component joins an object, so its clip and playWhenShown
        // are in place by then; the play is expected right after addComponent, without a tick. A
        // field name the type lacks makes at() throw.
        for (const auto& [key, value] : fields.items()) type->fields.at(key)(*component, value, nullptr);

        auto* s = static_cast<SoundVoice*>(engine.create("jukebox")->addComponent(std::move(component)));
        ASSERT_TRUE(s->clip) << c.field;
        EXPECT_EQ(s->clip->name(), "beep") << c.field;
        EXPECT_EQ(s->clip->streamed(), c.streamed) << c.field;
        EXPECT_TRUE(s->isPlaying()) << c.field;
        // The decoded clip takes one channel and the tune none; the music stream is the other way
        // round.
        EXPECT_EQ(mixerPlaying(), sounding(!c.streamed)) << c.field;
        EXPECT_EQ(musicStreaming(), device() && c.streamed) << c.field;
        s->stop();
    }
}

TEST_P(AudioTest, ACopiedSourceKeepsItsSettingsAndStartsSilent) {
    SoundVoice* original = speaker(true);
    original->play();
    engine::SceneObject* copy = engine.copyObject(*original->sceneObject(), nullptr);
    auto* copied = copy->get<SoundVoice>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, original->clip);
    EXPECT_TRUE(copied->loop);
    EXPECT_FALSE(copied->isPlaying());
    // Still the original's channel alone: copying a playing source starts no second sound.
    EXPECT_EQ(mixerPlaying(), sounding(1));
}

TEST_P(AudioTest, ClosingTheDeviceSilencesSourcesThatGoOnByTheClock) {
    SoundVoice* s = speaker();
    // Not looping, so that both sources have an end for the clock to reach: 2.5 s is past their 2
    // s.
    SoundVoice* tune = tuneSpeaker("sound/beep", false);
    s->play();
    tune->play();
    // TearDown closes the system once more, so close() has to bear being called twice.
    AudioSystem::instance().close();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(tune->isPlaying());
    engine.tick(2.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(tune->isPlaying());
}

}  // namespace

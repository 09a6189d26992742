/*
 * Runs the Audio class against a driver that makes no sound, so playback, voice limits, pauses and
 * music fades can be checked by stepping time by hand. Tests add clips of a chosen length to the
 * driver, play them through Audio, advance it with frames() and then ask either Audio or the
 * driver's voices what happened. Further tests cover WavSeconds, which reads a file's length from
 * bytes built here, and the pitch steps and resampling of 16-bit samples.
 */
#include "engine/Debug.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDriver.h"
#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// An Audio on the null driver, with the driver kept at hand to look at its voices.
struct AudioFixture : ::testing::Test {
    // Borrowed pointer: the driver itself is handed to audio, so this is usable only while audio
    // lives.
    NullAudioDriver* driver = nullptr;
    std::unique_ptr<Audio> audio;
    void SetUp() override {
        auto d = std::make_unique<NullAudioDriver>();
        // Taken before the move below, which leaves d empty.
        driver = d.get();
        audio = std::make_unique<Audio>(std::move(d));
    }
    SoundSourceId sourceWith(AudioClipId clip, float volume = 1.0f) {
        SoundSourceId s = audio->createSource();
        audio->setClip(s, clip);
        audio->setVolume(s, volume);
        return s;
    }
    // Runs n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) audio->update(dt);
    }
};

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps newline bytes from being translated on Windows. The stream closes on
    // return, so the bytes are written out before a test reads the file.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first, as WAV stores its numbers: 16 becomes the bytes 10 00 00 00 in hex.
std::string le32(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// A PCM WAV header claiming `declaredBytes` of sound at 44100 Hz, 16-bit stereo, followed by `actualBytes`.
std::string wav(uint32_t declaredBytes, uint32_t actualBytes) {
    // The explicit lengths matter because these literals contain zero bytes, at which a plain
    // conversion to std::string would stop. One stereo frame of 16-bit samples is 4 bytes, hence
    // 44100 * 4 bytes a second.
    std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x02\x00", 4) + le32(44100) +
                      le32(44100 * 4) + std::string("\x04\x00\x10\x00", 4);
    // The 36 bytes are what follows the size field before the sound: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data chunk's header. A declared size of 0xFFFFFFF0 makes the sum wrap
    // round to 20.
    return std::string("RIFF") + le32(36 + declaredBytes) + "WAVE" + fmt + "data" + le32(declaredBytes) +
           std::string(actualBytes, '\0');
}

} // namespace

// 0.5 s at pitch 2 lasts 0.25 s, or 15 frames. The checks sit one frame either side of that, so
// rounding in the summed time cannot decide the result.
TEST_F(AudioFixture, ASoundPlaysForItsLengthDividedByItsPitch) {
    SoundSourceId s = sourceWith(driver->addClip("click", 0.5f));
    audio->setPitch(s, 2.0f);
    audio->play(s);
    EXPECT_TRUE(audio->isPlaying(s));
    frames(14); // 0.233 s
    EXPECT_TRUE(audio->isPlaying(s));
    frames(2); // 0.267 s > 0.25 s
    EXPECT_FALSE(audio->isPlaying(s));
    EXPECT_EQ(audio->playingSources(), 0);
}

TEST_F(AudioFixture, ALoopingSoundPlaysUntilStopped) {
    SoundSourceId s = sourceWith(driver->addClip("hum", 0.1f));
    audio->setLoop(s, true);
    audio->play(s);
    // Two seconds, twenty times the length of the clip.
    frames(120);
    EXPECT_TRUE(audio->isPlaying(s));
    audio->stop(s);
    EXPECT_FALSE(audio->isPlaying(s));
}

// No time passes between the plays, so age has to come from the order of the calls and not from a
// clock. Sixteen sources keep playing and the first one gives way.
TEST_F(AudioFixture, SeventeenSoundsInOneFrameCutTheOneStartedFirst) {
    AudioClipId clip = driver->addClip("pop", 2.0f);
    std::vector<SoundSourceId> sources;
    for (int i = 0; i < 17; ++i) {
        sources.push_back(sourceWith(clip));
        audio->play(sources.back());
    }
    EXPECT_EQ(audio->playingSources(), Audio::kMaxPlayingSources);
    EXPECT_FALSE(audio->isPlaying(sources[0]));
    for (int i = 1; i < 17; ++i) EXPECT_TRUE(audio->isPlaying(sources[i])) << i;
    // The next one cuts the second source, now the oldest.
    SoundSourceId extra = sourceWith(clip);
    audio->play(extra);
    EXPECT_FALSE(audio->isPlaying(sources[1]));
    EXPECT_TRUE(audio->isPlaying(extra));
}

// The tick and 15 drones fill all 16 places. The tick lasts 3 frames, so after 6 its place is free
// and the late sound need not push out a drone.
TEST_F(AudioFixture, AFinishedSoundGivesItsVoiceBackSoNothingIsCut) {
    AudioClipId shortClip = driver->addClip("tick", 0.05f);
    AudioClipId longClip = driver->addClip("drone", 10.0f);
    std::vector<SoundSourceId> longOnes;
    SoundSourceId first = sourceWith(shortClip);
    audio->play(first);
    for (int i = 0; i < 15; ++i) {
        longOnes.push_back(sourceWith(longClip));
        audio->play(longOnes.back());
    }
    frames(6); // the tick ended
    SoundSourceId late = sourceWith(longClip);
    audio->play(late);
    EXPECT_TRUE(audio->isPlaying(late));
    for (SoundSourceId s : longOnes) EXPECT_TRUE(audio->isPlaying(s));
}

// Without a restart the clip would have ended: 30 + 40 frames are 1.17 s, more than its 1 s. A
// count of 1 shows that the second play did not add a voice.
TEST_F(AudioFixture, PlayingASourceAgainRestartsItOnItsOwnVoice) {
    AudioClipId clip = driver->addClip("step", 1.0f);
    SoundSourceId s = sourceWith(clip);
    audio->play(s);
    frames(30);
    audio->play(s);
    frames(40); // 0.67 s after the restart
    EXPECT_TRUE(audio->isPlaying(s));
    EXPECT_EQ(audio->playingSources(), 1);
}

TEST_F(AudioFixture, VolumeIsClampedAndReachesAPlayingSound) {
    SoundSourceId s = sourceWith(driver->addClip("a", 5.0f));
    audio->setVolume(s, 1.7f);
    EXPECT_FLOAT_EQ(audio->volume(s), 1.0f);
    audio->setVolume(s, -0.2f);
    EXPECT_FLOAT_EQ(audio->volume(s), 0.0f);
    // Starts at volume 0, left by the clamp above, to show that a silent source still holds a
    // voice which later volume changes reach.
    audio->play(s);
    audio->setVolume(s, 0.25f);
    // Guards the loop: if no voice carried the clip, the volume check inside would never run and
    // the test would pass without testing.
    bool found = false;
    for (int v = 0; v < driver->voiceCount(); ++v) {
        if (driver->voice(v).clip == audio->clip(s)) {
            EXPECT_FLOAT_EQ(driver->voice(v).volume, 0.25f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(AudioFixture, PausedSoundsHoldTheirPlaceAndDoNotCount) {
    SoundSourceId s = sourceWith(driver->addClip("a", 0.5f));
    audio->play(s);
    frames(10);
    audio->pause(s);
    EXPECT_FALSE(audio->isPlaying(s));
    EXPECT_TRUE(audio->isPaused(s));
    // Ten seconds of pause, far longer than the clip, must use up none of it.
    frames(600);
    audio->unpause(s);
    EXPECT_TRUE(audio->isPlaying(s));
    frames(25); // 10 + 25 frames = 0.58 s of playing
    EXPECT_FALSE(audio->isPlaying(s));
}

// The id 42 was never handed out, and s is destroyed twice. Calls on such ids have to do nothing,
// and asking about them has to answer false.
TEST_F(AudioFixture, BadSourcesAndEmptyClipsAreIgnored) {
    audio->play(kNoSource);
    audio->play(42);
    audio->setVolume(42, 1.0f);
    EXPECT_FALSE(audio->isPlaying(42));
    SoundSourceId s = audio->createSource();
    audio->play(s); // no clip
    EXPECT_FALSE(audio->isPlaying(s));
    audio->destroySource(s);
    audio->destroySource(s);
    EXPECT_FALSE(audio->isPlaying(s));
}

TEST_F(AudioFixture, DestroyingAPlayingSourceStopsItsSound) {
    SoundSourceId s = sourceWith(driver->addClip("a", 5.0f));
    audio->play(s);
    audio->destroySource(s);
    EXPECT_EQ(audio->playingSources(), 0);
    // Whether or not the id is handed out again, the new source must inherit neither the sound nor
    // the clip of the destroyed one.
    SoundSourceId reused = audio->createSource();
    EXPECT_FALSE(audio->isPlaying(reused));
    EXPECT_EQ(audio->clip(reused), kNoClip);
}

// The music volume set beforehand is the target of the fade. After 30 of 60 frames it is half of
// 0.5, or 0.25.
TEST_F(AudioFixture, MusicFadesInAndSettlesExactlyOnItsTarget) {
    AudioClipId track = driver->addClip("theme", 120.0f);
    audio->setMusicVolume(0.5f);
    audio->playMusic(track, true, 1.0f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
    frames(30);
    EXPECT_NEAR(audio->musicVolume(), 0.25f, 0.01f);
    frames(40); // past the end of the fade, by an uneven number of steps
    // Compared exactly: the fade has to end by taking the target itself, since adding up steps of
    // 1/60 s could leave it slightly off.
    EXPECT_EQ(audio->musicVolume(), 0.5f);
    EXPECT_FALSE(audio->isMusicFading());
    EXPECT_TRUE(audio->isMusicPlaying());
}

// The new track counts as the current one from the start of the fade. After 1 of 2 seconds the
// volume is half of 0.8, and after 121 frames the fade is over.
TEST_F(AudioFixture, CrossFadeHandsOverToTheNewTrackAndStopsTheOld) {
    AudioClipId a = driver->addClip("a", 120.0f), b = driver->addClip("b", 120.0f);
    audio->setMusicVolume(0.8f);
    audio->playMusic(a, true);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.8f);
    audio->crossFadeMusic(b, false, 2.0f);
    EXPECT_EQ(audio->musicClip(), b);
    frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(audio->musicVolume(), 0.4f, 0.02f);
    // Audio reports a single music clip, so the overlap shows only in the driver: two busy voices
    // during the fade, one after it.
    int busy = 0;
    for (int v = 0; v < driver->voiceCount(); ++v) busy += driver->isVoiceBusy(v) ? 1 : 0;
    EXPECT_EQ(busy, 2);
    frames(61, 1.0f / 60.0f);
    EXPECT_EQ(audio->musicVolume(), 0.8f);
    busy = 0;
    for (int v = 0; v < driver->voiceCount(); ++v) busy += driver->isVoiceBusy(v) ? 1 : 0;
    EXPECT_EQ(busy, 1);
}

// The fade takes 30 frames. At 29 the track is still audible; at 31 it has stopped and its clip is
// forgotten.
TEST_F(AudioFixture, FadeOutEndsInSilenceAndStopsTheTrack) {
    AudioClipId a = driver->addClip("a", 120.0f);
    audio->setMusicVolume(0.5f);
    audio->playMusic(a, true);
    audio->fadeOutMusic(0.5f);
    frames(29);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_GT(audio->musicVolume(), 0.0f);
    frames(2);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicVolume(), 0.0f);
    EXPECT_EQ(audio->musicClip(), kNoClip);
}

// A pause stops the fade as well as the track. The 120 paused frames do not count, so 30 + 31
// played frames complete the one-second fade.
TEST_F(AudioFixture, PausedMusicHoldsItsFade) {
    AudioClipId a = driver->addClip("a", 120.0f);
    audio->setMusicVolume(1.0f);
    audio->playMusic(a, true, 1.0f);
    frames(30);
    float held = audio->musicVolume();
    audio->pauseMusic();
    frames(120);
    EXPECT_EQ(audio->musicVolume(), held);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    frames(31);
    EXPECT_EQ(audio->musicVolume(), 1.0f);
}

// A track of 1 s is still playing after 59 frames and gone after 62, with no stop call.
TEST_F(AudioFixture, ATrackThatIsNotLoopedEndsOnItsOwn) {
    AudioClipId a = driver->addClip("arrival", 1.0f);
    audio->playMusic(a, false);
    frames(59);
    EXPECT_TRUE(audio->isMusicPlaying());
    frames(3);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicClip(), kNoClip);
}

TEST_F(AudioFixture, MusicVolumeChangesRampAndAZeroTimeChangeIsImmediate) {
    AudioClipId a = driver->addClip("a", 120.0f);
    audio->setMusicVolume(0.5f);
    audio->playMusic(a, true);
    // Ramps from 0.5 to 0.1 in 24 frames, so frame 12 is halfway, at 0.3.
    audio->setMusicVolume(0.1f, 0.4f);
    frames(12);
    EXPECT_NEAR(audio->musicVolume(), 0.3f, 0.01f);
    frames(20);
    EXPECT_EQ(audio->musicVolume(), 0.1f);
    // With no time given the change applies without another frame, and 2 is clamped to 1.
    audio->setMusicVolume(2.0f);
    EXPECT_EQ(audio->musicVolume(), 1.0f);
}

// The same path gives back the same id. The length comes from the file: 176400 bytes at 176400
// bytes a second are 1 s.
TEST_F(AudioFixture, ClipsLoadOncePerPathAndAMissingFileIsAnError) {
    auto dir = std::filesystem::temp_directory_path() / "terramund_audio_test";
    std::filesystem::create_directories(dir);
    writeFile(dir / "one.wav", wav(44100 * 4, 44100 * 4));
    AudioClipId a = audio->loadClip((dir / "one.wav").string());
    EXPECT_NE(a, kNoClip);
    EXPECT_EQ(audio->loadClip((dir / "one.wav").string()), a);
    EXPECT_FLOAT_EQ(audio->clipSeconds(a), 1.0f);
    LogCapture log;
    EXPECT_EQ(audio->loadClip((dir / "missing.ogg").string()), kNoClip);
    EXPECT_TRUE(log.contains("Audio: cannot open \"" + (dir / "missing.ogg").string() + "\""));
    std::filesystem::remove_all(dir);
}

// At 176400 bytes a second, 88200 bytes give 0.5 s. Where the header claims almost 4 GB, the 17640
// bytes present decide: 0.1 s. The cut file ends right after the fmt chunk's size, before its
// contents. A negative result means no length could be read.
TEST(WavSeconds, TheLengthComesFromTheHeaderButNeverExceedsTheFile) {
    auto dir = std::filesystem::temp_directory_path() / "terramund_wav_test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        std::string bytes;
        float seconds;
    } cases[] = {
        {"exact", wav(88200, 88200), 0.5f},
        {"lies about its size", wav(0xFFFFFFF0u, 17640), 0.1f},
        {"not a wav", "OggS and more", -1.0f},
        {"cut inside the header", wav(100, 100).substr(0, 20), -1.0f},
    };
    // Every case rewrites the same file; opening it for output drops the previous contents.
    for (const Case& c : cases) {
        writeFile(dir / "x.wav", c.bytes);
        EXPECT_NEAR(WavSeconds((dir / "x.wav").string()), c.seconds, 1e-6f) << c.name;
    }
    EXPECT_LT(WavSeconds((dir / "none.wav").string()), 0.0f);
    std::filesystem::remove_all(dir);
}

// A step is the pitch times 64, rounded: 0.7 * 64 = 44.8 gives 45. Zero and negative pitches fall
// back to 64, normal speed.
TEST(Resample, PitchStepsRoundToSixtyFourthsWithinLimits) {
    struct Case {
        float pitch;
        int step;
    } cases[] = {{1.0f, 64}, {0.5f, 32}, {1.5f, 96}, {0.7f, 45}, {0.0625f, kMinPitchStep},
                 {9.0f, kMaxPitchStep}, {0.0f, 64}, {-1.0f, 64}};
    for (const Case& c : cases) EXPECT_EQ(PitchStep(c.pitch), c.step) << c.pitch;
    for (int k = 8; k <= 16; ++k) {
        // Runs from 1.0 to 1.5 in sixteenths, that is 4 steps at a time. A float holds these
        // values exactly, so the way back can be compared for equality.
        float pitch = 0.5f + k / 16.0f; // the page-turn sound's pitches land on exact steps
        EXPECT_EQ(PitchOfStep(PitchStep(pitch)), pitch);
    }
}

TEST(Resample, DoublePitchHalvesTheLengthAndInterpolatesBetweenFrames) {
    std::vector<int16_t> in = {0, 100, 1000, 1100, 2000, 2100, 3000, 3100}; // 4 stereo frames
    std::vector<int16_t> out;
    // At pitch 2 every second frame is taken, 0 and 2, with left and right kept together.
    ResampleS16(in, 2, 2.0f, out);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 100, 2000, 2100}));
    // Half pitch doubles 4 frames to 8. Output frame 1 lies at input position 0.5, and frame 7 at
    // 3.5, past the last input frame. The size also shows that the old contents of out are
    // replaced.
    ResampleS16(in, 2, 0.5f, out);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[2], 500); // halfway between frames 0 and 1, left channel
    EXPECT_EQ(out[3], 600);
    EXPECT_EQ(out[14], 3000); // the last frame holds
    ResampleS16(std::span<const int16_t>{}, 2, 1.0f, out);
    EXPECT_TRUE(out.empty());
    // Zero channels make no frames, so the result is empty, as it is for empty input.
    ResampleS16(in, 0, 1.0f, out);
    EXPECT_TRUE(out.empty());
}

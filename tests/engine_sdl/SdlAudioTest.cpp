/*
 * Checks sound playback without a sound card. The helpers build a WAV tone in memory and write it
 * to a temporary directory, Audio plays it through the SDL driver, and the test polls the clock
 * because a sound ends on its own time, not on a call. A second test feeds the driver unreadable
 * files directly and reads the captured log.
 */
#include "SdlTestEnvironment.h"

#include "engine/Debug.h"
#include "engine/audio/Audio.h"
#include "engine/sdl/SdlAudioDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace engine;
using namespace sdltest;

namespace {

// Writes the lowest byte first, as WAV headers and samples need: le(0x1234, 2) gives the bytes 34
// 12.
std::string le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A mono 16-bit WAV of a 440 Hz tone lasting `seconds`.
std::string toneWav(float seconds, int rate = 22050) {
    // 0.2 s at 22050 Hz gives 4410 frames.
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        auto v = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
        data += le(static_cast<uint16_t>(v), 2);
    }
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(static_cast<uint32_t>(rate), 4) + le(static_cast<uint32_t>(rate) * 2, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<uint32_t>(data.size()), 4) + data;
}

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the deadline, so a condition met during the final sleep still counts.
    return done();
}

} // namespace

TEST(SdlAudio, WithNoSoundCardTheDummyDriverStillPlaysSoundsOnTime) {
    TempDir dir("terramund_sdl_audio");
    std::string path = dir.write("tone.wav", toneWav(0.2f));
    auto driverOwner = SdlAudioDriver::Open();
    // Kept as a raw pointer because ownership moves into Audio below, while the test still reads
    // the driver's own counters.
    auto* driver = dynamic_cast<SdlAudioDriver*>(driverOwner.get());
    ASSERT_NE(driver, nullptr) << "the mixer should open on SDL's dummy driver";
    EXPECT_FALSE(driver->hasDevice());
    Audio audio(std::move(driverOwner));

    AudioClipId clip = audio.loadClip(path);
    ASSERT_NE(clip, kNoClip);
    EXPECT_NEAR(audio.clipSeconds(clip), 0.2f, 0.01f);

    SoundSourceId s = audio.createSource();
    audio.setClip(s, clip);
    audio.setPitch(s, 2.0f);
    audio.play(s);
    EXPECT_TRUE(audio.isPlaying(s));
    EXPECT_EQ(driver->pitchCacheEntries(), 1u);
    // At double speed the 0.2 s tone lasts 0.1 s; give the mixer's thread some slack.
    EXPECT_TRUE(waitUntil([&] { return !audio.isPlaying(s); }, 2.0));

    audio.play(s); // the same pitch again reuses the resampled copy
    EXPECT_EQ(driver->pitchCacheEntries(), 1u);
    audio.setPitch(s, 1.0f);
    audio.setLoop(s, true);
    audio.play(s);
    // Twice the length of the tone, so only a looping source can still be playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(audio.isPlaying(s));
    audio.pause(s);
    EXPECT_TRUE(audio.isPaused(s));
    audio.unpause(s);
    audio.stop(s);
    EXPECT_FALSE(audio.isPlaying(s));
}

TEST(SdlAudio, AFileThatIsNotSoundIsAnErrorNotACrash) {
    TempDir dir("terramund_sdl_audio_bad");
    auto driver = SdlAudioDriver::Open();
    LogCapture log;
    std::string bad = dir.write("bad.ogg", "OggS but nothing after");
    EXPECT_EQ(driver->loadClip(bad), kNoClip);
    EXPECT_EQ(driver->loadClip(dir.file("none.wav")), kNoClip);
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 2u);
    // rfind from position 0 compared with 0 is a prefix test; whatever follows the path in the
    // message is left open.
    EXPECT_EQ(log.texts(LogLevel::Error)[0].rfind("Audio: cannot open \"" + bad + "\"", 0), 0u);
    driver->play(0, 99, 1.0f, 1.0f, false); // an unknown clip plays nothing
    EXPECT_FALSE(driver->isVoiceBusy(0));
}

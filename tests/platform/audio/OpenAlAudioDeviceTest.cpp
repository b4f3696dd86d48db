/*
 * Drives the real OpenAL backend on its null output, then the factory that chooses between it and
 * the virtual one. The fixture selects the null driver before the first device opens, gives each
 * test a fresh device and log, and skips the test when opening fails. Tests act on a source
 * through its id and call update() to let the device take note of what has ended or been released.
 * Playback runs on OpenAL's own clock, so they hold the playhead with a pause before comparing
 * times exactly, or really sleep until a clip is over.
 */
#include "platform/audio/AudioDeviceFactory.h"
#include "platform/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace ss {
namespace {

// Builds a mono square wave that flips sign every 25 samples, so one cycle is 50 samples, or 441
// Hz at a rate of 22050. A length of 0.0 gives a clip with no samples at all.
AudioClipPtr toneClip(double seconds, const char* name = "tone") {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 0.2f : -0.2f;
    return std::make_shared<AudioClip>(name, 22050, 1, std::move(samples));
}

struct CapturedLog {
    CapturedLog() {
        // The sink captures this, so the object must stay where it was built: a copy or move would
        // leave the lambda writing to the old one. The line arrives as a view and is stored as a
        // string, because the view need not outlive the call.
        log.setSink([this](Log::Level level, std::string_view line) { lines.emplace_back(level, line); });
    }
    Log log;
    std::vector<std::pair<Log::Level, std::string>> lines;
};

// OpenAL Soft's "null" driver mixes into nothing: the real backend runs everywhere, including
// machines without a sound card, and tests never make a noise.
class OpenAlBackend : public ::testing::Test {
protected:
    // OpenAL Soft reads the variable when it first sets itself up, so it has to be in place before
    // any test opens a device. The last argument replaces a value already in the environment.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        std::string failure;
        device = OpenAlAudioDevice::open(captured.log, "", failure);
        // A skip in SetUp also keeps the test body from running, so the tests can use device
        // without checking it for null.
        if (!device) GTEST_SKIP() << "OpenAL could not open even its null output: " << failure;
    }

    AudioSourceId sourceWith(AudioClipPtr clip) {
        AudioSourceId id = device->createSource();
        device->setClip(id, std::move(clip));
        return id;
    }

    // Declared before device and so destroyed after it, which keeps the log alive for as long as
    // the device may write to it.
    CapturedLog captured;
    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlBackend, PlaysPausesAndStopsASource) {
    AudioSourceId id = sourceWith(toneClip(5.0));
    device->setLooping(id, true);
    device->play(id);
    device->update(1.0 / 60.0);
    EXPECT_TRUE(device->isPlaying(id));
    device->pause(id);
    EXPECT_FALSE(device->isPlaying(id));
    // Read after the pause; the exact comparison below would fail if the playhead still moved.
    double held = device->time(id);
    device->update(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(device->time(id), held);
    device->play(id);
    EXPECT_TRUE(device->isPlaying(id));
    device->stop(id);
    EXPECT_FALSE(device->isPlaying(id));
    EXPECT_DOUBLE_EQ(device->time(id), 0.0);
}

TEST_F(OpenAlBackend, StartTimeIsWhereTheClipBegins) {
    AudioSourceId id = sourceWith(toneClip(5.0));
    device->setTime(id, 3.0);
    device->setPaused(true);  // hold it so the playhead cannot move on while we look
    device->play(id);
    EXPECT_NEAR(device->time(id), 3.0, 1e-3);
    device->setPaused(false);
    // Only a lower bound holds here, since the playhead may move on as soon as the pause is
    // lifted.
    EXPECT_GE(device->time(id), 3.0 - 1e-3);
}

TEST_F(OpenAlBackend, EngineWidePauseKeepsSourcesPlayingButHeld) {
    AudioSourceId id = sourceWith(toneClip(5.0));
    device->play(id);
    device->setPaused(true);
    double held = device->time(id);
    device->update(1.0 / 60.0);
    EXPECT_TRUE(device->isPlaying(id));
    EXPECT_DOUBLE_EQ(device->time(id), held);
    device->setPaused(false);
    EXPECT_TRUE(device->isPlaying(id));
}

TEST_F(OpenAlBackend, OneShotsOverlapAndShareTheUploadedClip) {
    AudioClipPtr hit = toneClip(2.0, "hit");
    AudioSourceId id = device->createSource();
    device->playOneShot(id, hit);
    device->playOneShot(id, hit, 0.5f);
    EXPECT_EQ(device->oneShotCount(id), 2u);
    EXPECT_EQ(device->uploadedClipCount(), 1u);
    device->stop(id);
    // The last reference held by the test goes here. The buffer can be released only after stop()
    // has ended the voices that play it, and the check comes after an update().
    hit.reset();
    device->update(1.0 / 60.0);
    EXPECT_EQ(device->uploadedClipCount(), 0u);  // the clip is gone, so is its buffer
}

TEST_F(OpenAlBackend, FinishedClipIsRetired) {
    AudioSourceId id = sourceWith(toneClip(0.05));
    device->play(id);
    // Waits up to 500 times 10 ms, about 5 s, for a clip of 0.05 s. The sleep lets the time pass
    // in which OpenAL plays; the step given to update() does not move its playhead.
    for (int attempt = 0; attempt < 500 && device->isPlaying(id); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->update(0.01);
    }
    EXPECT_FALSE(device->isPlaying(id));
}

TEST_F(OpenAlBackend, EmptyOrBrokenClipsDoNotUpsetTheDevice) {
    AudioSourceId empty = sourceWith(toneClip(0.0, "empty"));
    device->play(empty);
    device->update(1.0 / 60.0);
    // NaN samples go through upload and playback. No result is expected of this source, only that
    // a sound clip still plays on the same device afterwards.
    std::vector<float> broken(100, std::numeric_limits<float>::quiet_NaN());
    AudioSourceId nan = sourceWith(std::make_shared<AudioClip>("broken", 22050, 1, broken));
    device->play(nan);
    device->update(1.0 / 60.0);
    AudioSourceId fine = sourceWith(toneClip(5.0));
    device->play(fine);
    EXPECT_TRUE(device->isPlaying(fine));
}

TEST_F(OpenAlBackend, RunningOutOfVoicesDropsSoundsWithOneWarning) {
    AudioClipPtr clip = toneClip(1.0);
    AudioSourceId id = device->createSource();
    // Five more one-shots than there are voices: the count stops at the capacity, and the five
    // refusals together log one line. stop() then gives the voices back, so the next one-shot is
    // accepted.
    for (std::size_t i = 0; i < device->voiceCapacity() + 5; ++i) device->playOneShot(id, clip);
    EXPECT_EQ(device->oneShotCount(id), device->voiceCapacity());
    EXPECT_EQ(captured.lines.size(), 1u);
    device->stop(id);
    device->playOneShot(id, clip);
    EXPECT_EQ(device->oneShotCount(id), 1u);
}

TEST_F(OpenAlBackend, UnopenableOutputFallsBackToTheVirtualBackendWithOneLogLine) {
    CapturedLog fallback;
    // The output name matches no device, so opening fails and the factory has to fall back. The
    // name must appear in the warning so that a user can tell which setting was wrong.
    std::unique_ptr<AudioDevice> chosen = createAudioDevice(false, fallback.log, "no such sound output");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->backendName(), "virtual");
    ASSERT_EQ(fallback.lines.size(), 1u);
    EXPECT_EQ(fallback.lines[0].first, Log::Level::Warning);
    EXPECT_NE(fallback.lines[0].second.find("no such sound output"), std::string::npos);

    AudioSourceId id = chosen->createSource();  // and the game goes on silently
    chosen->setClip(id, toneClip(0.5));
    chosen->play(id);
    EXPECT_TRUE(chosen->isPlaying(id));
}

TEST(AudioDeviceChoice, HeadlessRunsGetTheVirtualBackendQuietly) {
    CapturedLog captured;
    std::unique_ptr<AudioDevice> chosen = createAudioDevice(true, captured.log);
    EXPECT_EQ(chosen->backendName(), "virtual");
    EXPECT_TRUE(captured.lines.empty());
}

}  // namespace
}  // namespace ss

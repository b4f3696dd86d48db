// What OpenAL really plays, heard through OpenAL Soft's wave-file output: the device mixes in
// real time into a file, which the tests read back and measure. This executable holds only these
// tests (and the game's, heard the same way) because OpenAL Soft reads its configuration once per process.
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/wave/WaveCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ss {
namespace {

constexpr int kOutputRate = testing::WaveCapture::kRate;
using testing::rmsDbfs;

AudioClipPtr squareTone(double seconds, const char* name) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kOutputRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 0.25f : -0.25f;
    return std::make_shared<AudioClip>(name, kOutputRate, 1, std::move(samples));
}

class WaveOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::WaveCapture::configure(); }

    void SetUp() override {
        std::string failure;
        device = OpenAlAudioDevice::open(log, "", failure);
        ASSERT_NE(device, nullptr) << "OpenAL Soft's wave output did not open: " << failure;
    }

    // Lets the device play for `seconds` of real time, a frame at a time as the game would.
    void playFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device->update(0.01);
        }
    }

    // Closes the device (the file is complete then) and reads what it played.
    std::vector<std::int16_t> heard() {
        device.reset();
        return testing::WaveCapture::read();
    }

    Log log;
    std::unique_ptr<OpenAlAudioDevice> device;
};

// A sound started on a voice that an earlier sound gave back is heard, whichever way the earlier
// one ended: stopped by the game, or run out by itself.
TEST_F(WaveOutput, ASoundOnAReusedVoiceIsHeard) {
    AudioSourceId first = device->createSource();
    device->setClip(first, squareTone(5.0, "first"));
    device->play(first);
    playFor(0.15);
    device->stop(first);  // its voice goes back to the free list

    AudioSourceId shortOne = device->createSource();
    device->setClip(shortOne, squareTone(0.05, "short"));
    device->play(shortOne);
    playFor(0.3);  // ends by itself
    ASSERT_FALSE(device->isPlaying(shortOne));

    AudioSourceId again = device->createSource();
    device->setClip(again, squareTone(5.0, "again"));
    device->setLooping(again, true);
    device->play(again);
    playFor(0.5);
    ASSERT_TRUE(device->isPlaying(again));
    const std::vector<std::int16_t> samples = heard();
    ASSERT_GT(samples.size(), std::size_t(kOutputRate / 2));
    // The last 0.2 s of the file: the looping tone, -12 dBFS as made (allow for the mixer's headroom).
    const std::size_t tail = kOutputRate / 5;
    EXPECT_GT(rmsDbfs(samples, samples.size() - tail, samples.size()), -30.0);
}

// Playing, stopping and playing the same source again starts it again, each time from its start.
TEST_F(WaveOutput, PlayStopPlayIsHeardEachTime) {
    AudioSourceId id = device->createSource();
    device->setClip(id, squareTone(5.0, "tone"));
    for (int round = 0; round < 3; ++round) {
        device->play(id);
        playFor(0.2);
        EXPECT_TRUE(device->isPlaying(id));
        EXPECT_GT(device->time(id), 0.05) << "round " << round;
        device->stop(id);
        playFor(0.1);
    }
    device->play(id);
    playFor(0.4);
    const std::vector<std::int16_t> samples = heard();
    const std::size_t tail = kOutputRate / 5;
    ASSERT_GT(samples.size(), tail);
    EXPECT_GT(rmsDbfs(samples, samples.size() - tail, samples.size()), -30.0);
}

}  // namespace
}  // namespace ss

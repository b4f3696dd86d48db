// What OpenAL really plays, heard through OpenAL Soft's wave-file output: the device mixes in
// real time into a file, which the tests read back and measure. This executable holds only these
// tests because OpenAL Soft reads its configuration once per process.
#include "platform/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace ss {
namespace {

constexpr int kOutputRate = 22050;

AudioClipPtr squareTone(double seconds, const char* name) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kOutputRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 0.25f : -0.25f;
    return std::make_shared<AudioClip>(name, kOutputRate, 1, std::move(samples));
}

// The 16-bit samples of the wave file's data chunk, channels interleaved.
std::vector<std::int16_t> readWaveSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    std::vector<std::int16_t> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        std::size_t size = u32(at + 4);
        if (id == "data") {
            // The writer fills in the data size when it closes; trust what is on disk either way.
            size = std::min(size, bytes.size() - at - 8);
            samples.resize(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

double rmsDbfs(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    to = std::min(to, samples.size());
    if (to <= from) return -200.0;
    for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    const double rms = std::sqrt(sum / double(to - from)) / 32768.0;
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

class WaveOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory_ = std::filesystem::temp_directory_path() / ("slipstream-wave-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
        const std::filesystem::path conf = directory_ / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=" << kOutputRate
                            << "\n[wave]\nfile=" << (directory_ / "out.wav").string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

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
        return readWaveSamples(directory_ / "out.wav");
    }

    static inline std::filesystem::path directory_;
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

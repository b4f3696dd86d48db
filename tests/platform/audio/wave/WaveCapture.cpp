/*
 * Sends OpenAL Soft's mixed output to a WAV file in a per-process temporary folder and turns that
 * file back into samples and levels. Configuring must come before the library first reads its
 * settings; after that, a reading can be taken while a device is open or after it closes. Clock
 * times become sample indices, which bound the window whose level is measured.
 */
#include "platform/audio/wave/WaveCapture.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace ss::testing {

namespace {

// The folder of the configuration and the file, removed when the process ends.
struct CaptureFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("slipstream-wave-" + std::to_string(::getpid()));
    CaptureFolder() { std::filesystem::create_directories(path); }
    ~CaptureFolder() {
        // The error_code overload reports failure without throwing, which would end the process
        // from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& folder() {
    static const CaptureFolder made;
    return made.path;
}

}  // namespace

void WaveCapture::configure() {
    const std::filesystem::path conf = folder() / "alsoft.conf";
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the variable names them.
    std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=" << kRate
                        << "\n[wave]\nfile=" << (folder() / "out.wav").string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    // This variable would override the drivers line written above.
    unsetenv("ALSOFT_DRIVERS");
}

std::vector<std::int16_t> WaveCapture::read() {
    std::ifstream in(folder() / "out.wav", std::ios::binary);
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
            // A size field larger than the file is cut to the bytes present.
            size = std::min(size, bytes.size() - at - 8);
            samples.resize(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            break;
        }
        // RIFF chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return samples;
}

std::size_t WaveCapture::sampleAt(std::chrono::steady_clock::time_point opened,
                                  std::chrono::steady_clock::time_point at) {
    const double seconds = std::chrono::duration<double>(at - opened).count();
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
}

double rmsDbfs(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    to = std::min(to, samples.size());
    if (to <= from) return -200.0;
    for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    // Full scale is 32768, so a steady ±8192 gives 0.25, about -12 dB.
    const double rms = std::sqrt(sum / double(to - from)) / 32768.0;
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

}  // namespace ss::testing

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace ss::testing {

// OpenAL Soft's wave-file output for this process: OpenAL Soft reads its configuration once per
// process, so every test of the executable plays into the one file (mono, 16-bit, kRate), which
// each device opened writes again from its start, in real time.
class WaveCapture {
public:
    static constexpr int kRate = 22050;

    // Points OpenAL Soft at the file; call before the first device opens.
    static void configure();
    // The 16-bit samples on disk now (the writer fills in the data size only when it closes).
    static std::vector<std::int16_t> read();
    // Where a moment of real time falls in the file of a device opened at `opened`.
    static std::size_t sampleAt(std::chrono::steady_clock::time_point opened, std::chrono::steady_clock::time_point at);
};

// The level of samples [from, to) in dB below full scale; -200 for none or digital silence.
double rmsDbfs(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to);

}  // namespace ss::testing

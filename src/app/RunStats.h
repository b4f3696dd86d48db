#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace ss {

struct FrameStats;

// Frame timing of one run, printed by --stats as one JSON line at exit.
class RunStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit RunStats(Clock::time_point processStart) : processStart_(processStart) {}

    // What a drawn frame asked of the driver, so a timing can be read against its work.
    struct DrawnWork {
        double drawCalls;
        double triangles;
    };
    static DrawnWork workOf(const FrameStats& drawn);

    void addFrame(double simulateMs, double drawMs, double frameMs, DrawnWork work = {});
    // The first drawn frame ends start-up.
    void markFirstFrame(Clock::time_point when);

    // {"frames": N, "simulateMs": {"p50": …, "p99": …}, "drawMs": {…}, "frameMs": {…}, "startupMs": …,
    //  "drawCalls": {…}, "triangles": {…}}, the last two only when frames were drawn
    std::string json() const;

    // The value below which `fraction` of the samples lie (nearest rank); 0 without samples.
    static double percentile(std::vector<double> samples, double fraction);

private:
    Clock::time_point processStart_;
    double startupMs_ = 0.0;
    bool started_ = false;
    std::vector<double> simulateMs_;
    std::vector<double> drawMs_;
    std::vector<double> frameMs_;
    std::vector<double> drawCalls_;
    std::vector<double> triangles_;
};

}  // namespace ss

/*
 * Keeps one sample per frame in each of five vectors and condenses them into a single JSON object
 * of medians and 99th percentiles. Samples stay in arrival order, because percentile reorders only
 * its own copy.
 */
#include "app/RunStats.h"

#include "platform/video/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ss {

RunStats::DrawnWork RunStats::workOf(const FrameStats& drawn) {
    return {static_cast<double>(drawn.drawCalls), static_cast<double>(drawn.triangles)};
}

void RunStats::addFrame(double simulateMs, double drawMs, double frameMs, DrawnWork work) {
    simulateMs_.push_back(simulateMs);
    drawMs_.push_back(drawMs);
    frameMs_.push_back(frameMs);
    drawCalls_.push_back(work.drawCalls);
    triangles_.push_back(work.triangles);
}

void RunStats::markFirstFrame(Clock::time_point when) {
    // Later calls change nothing, so the caller may report each frame and start-up still ends at
    // the first.
    if (started_) return;
    started_ = true;
    startupMs_ = std::chrono::duration<double, std::milli>(when - processStart_).count();
}

double RunStats::percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    // Ranks count from one: of 10 samples, 0.5 gives rank 5 and index 4, and 0.99 gives 9.9,
    // rounded up to rank 10 and index 9. The clamps below keep fractions of 0 and above 1 inside
    // the vector.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    const std::size_t index = std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

std::string RunStats::json() const {
    const auto summary = [](const std::vector<double>& samples) {
        return fmt::format("{{\"p50\": {:.3f}, \"p99\": {:.3f}}}", percentile(samples, 0.5), percentile(samples, 0.99));
    };
    // The object is left open here; whichever return is taken below adds the closing brace.
    const std::string timings =
        fmt::format(R"({{"frames": {}, "simulateMs": {}, "drawMs": {}, "frameMs": {}, "startupMs": {:.1f})",
                    frameMs_.size(), summary(simulateMs_), summary(drawMs_), summary(frameMs_), startupMs_);
    // A device that draws nothing (headless) has no drawing work to report.
    const bool drew = std::any_of(drawCalls_.begin(), drawCalls_.end(), [](double calls) { return calls > 0.0; });
    if (!drew) return timings + "}";
    return timings + fmt::format(R"(, "drawCalls": {}, "triangles": {}}})", summary(drawCalls_), summary(triangles_));
}

}  // namespace ss

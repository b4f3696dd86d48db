#pragma once

#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <optional>

namespace ss {

// Times each frame's commands on the GPU with a ring of timer queries, read frames later so
// reading never waits for the driver. A frame that finds every query still waiting goes untimed.
// OpenGL ES has timer queries only as an extension; without it nothing is timed.
// A frame's time is the longer of its GPU time and the time its commands took to submit: on a
// software renderer the submitting thread shades the vertices and sorts triangles into tiles,
// work the timer queries do not see, and a full-size frame there costs more of it.
class GlFrameTimer {
public:
    GlFrameTimer();
    ~GlFrameTimer();
    GlFrameTimer(const GlFrameTimer&) = delete;
    GlFrameTimer& operator=(const GlFrameTimer&) = delete;

    // Around one frame's commands; end() without a begin() that started a query does nothing.
    void begin();
    void end();
    // The oldest finished frame's time in milliseconds, once; none while no result is ready.
    std::optional<double> collect();

private:
    static constexpr int kQueries = 4;
    GLuint query(int offset) const { return queries_[static_cast<std::size_t>((oldest_ + offset) % kQueries)]; }

    bool supported_ = false;
    bool disjointCanHappen_ = false;  // ES: a GPU clock change voids the results in flight
    std::array<GLuint, kQueries> queries_{};
    std::array<double, kQueries> submitMs_{};  // by query, as the queries
    std::chrono::steady_clock::time_point began_;
    int oldest_ = 0;   // the oldest query waiting for its result
    int waiting_ = 0;  // queries ended and not yet collected
    bool timing_ = false;
};

}  // namespace ss

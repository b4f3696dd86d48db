/*
 * Measures frames through a ring of timer queries that begin and end fill and collect empties,
 * oldest first. A slot counts as waiting from end until collect takes its result, which frees it
 * for begin. Each collect yields at most one time.
 */
#include "platform/video/GlFrameTimer.h"

#include <algorithm>

namespace ss {

GlFrameTimer::GlFrameTimer()
    : supported_(epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_disjoint_timer_query")),
      disjointCanHappen_(!epoxy_is_desktop_gl()) {
    if (supported_) glGenQueries(kQueries, queries_.data());
}

GlFrameTimer::~GlFrameTimer() {
    if (!supported_) return;
    // An open query is ended before its name is deleted.
    if (timing_) glEndQuery(GL_TIME_ELAPSED);
    glDeleteQueries(kQueries, queries_.data());
}

void GlFrameTimer::begin() {
    if (!supported_ || timing_ || waiting_ == kQueries) return;
    glBeginQuery(GL_TIME_ELAPSED, query(waiting_));
    timing_ = true;
    began_ = std::chrono::steady_clock::now();
}

void GlFrameTimer::end() {
    if (!timing_) return;
    glEndQuery(GL_TIME_ELAPSED);
    timing_ = false;
    // The slot begin used: oldest 3 with 2 waiting is slot 1.
    submitMs_[static_cast<std::size_t>((oldest_ + waiting_) % kQueries)] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count();
    ++waiting_;
}

std::optional<double> GlFrameTimer::collect() {
    if (waiting_ == 0) return std::nullopt;
    GLint available = GL_FALSE;
    glGetQueryObjectiv(query(0), GL_QUERY_RESULT_AVAILABLE, &available);
    if (available != GL_TRUE) return std::nullopt;
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(query(0), GL_QUERY_RESULT, &nanoseconds);
    // Read before oldest_ moves on to the next slot.
    const double submitMs = submitMs_[static_cast<std::size_t>(oldest_)];
    oldest_ = (oldest_ + 1) % kQueries;
    --waiting_;
    GLint disjoint = GL_FALSE;
    if (disjointCanHappen_) glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
    if (disjoint == GL_TRUE) return std::nullopt;
    // 3,000,000 ns on the GPU against 5 ms of submitting gives 5.
    return std::max(static_cast<double>(nanoseconds) / 1e6, submitMs);
}

}  // namespace ss

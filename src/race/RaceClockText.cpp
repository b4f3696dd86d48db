/*
 * Rounds the time to whole milliseconds once and cuts all three fields from that integer, so a
 * carry reaches seconds and minutes together instead of showing 60 seconds.
 */
#include "race/RaceClockText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <iterator>

namespace ss {

namespace {
// Beyond this the clock shows nonsense anyway; the cap keeps the rounding inside 64 bits.
constexpr double kLongestShownSeconds = 1.0e12;
}  // namespace

void RaceClockText::format(double seconds, std::string& out) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    const bool negative = seconds < 0.0;
    const double size = std::fmin(std::fabs(seconds), kLongestShownSeconds);
    const std::int64_t totalMilliseconds = std::llround(size * 1000.0);
    // Minutes wrap at the hour: 3725.5 s is 3725500 ms, so 62 % 60 gives 2 and the text reads
    // 02:05.500.
    const std::int64_t minutes = totalMilliseconds / 60000 % 60;
    const std::int64_t wholeSeconds = totalMilliseconds / 1000 % 60;
    const std::int64_t milliseconds = totalMilliseconds % 1000;
    out.clear();
    // The sign is judged after rounding: -0.0004 s becomes 0 ms and gets no minus.
    if (negative && totalMilliseconds != 0) out.push_back('-');
    fmt::format_to(std::back_inserter(out), "{:02}:{:02}.{:03}", minutes, wholeSeconds, milliseconds);
}

std::string RaceClockText::format(double seconds) {
    std::string text;
    format(seconds, text);
    return text;
}

}  // namespace ss

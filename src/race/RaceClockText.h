#pragma once

#include <string>

namespace ss {

// The race clock as the HUD shows it: minutes within the hour and seconds as "{0:D2}:{1:D2}",
// then "." and three digits of milliseconds ("01:05.250"). The time is first rounded to the
// nearest millisecond, halves away from zero, so 59.9996 s reads 01:00.000.
class RaceClockText {
public:
    // Writes into `out`, reusing its storage: the clock is written every frame. A negative time
    // (the one frame the countdown can overshoot zero) reads as its size with a leading minus
    // sign; a time that is not a number reads as zero.
    static void format(double seconds, std::string& out);
    static std::string format(double seconds);
};

}  // namespace ss

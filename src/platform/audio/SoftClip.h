#pragma once

namespace ss {

// A smooth tanh-like limiter (its Padé approximant): nearly linear for small signals, rounding
// off towards ±1 and never beyond. Cheaper than std::tanh in per-sample loops.
inline float softClip(float x) {
    if (x >= 3.0f) return 1.0f;
    if (x <= -3.0f) return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace ss

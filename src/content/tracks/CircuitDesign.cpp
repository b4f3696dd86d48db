/*
 * Checks a circuit design before a road is built from it and returns the first problem found as
 * text, or an empty string when there is none.
 */
#include "content/tracks/CircuitDesign.h"

#include <fmt/format.h>

#include <cmath>

namespace ss {

namespace {

constexpr float kMinimumPointGap = 0.5f;  // metres; closer points make the curve kink
constexpr float kMaximumBanking = 20.0f;  // degrees

}  // namespace

std::string CircuitDesign::validate() const {
    const std::string who = fmt::format("Circuit \"{}\"", name);
    if (points.size() < 4) return fmt::format("{}: needs at least 4 control points, has {}", who, points.size());
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(defaultWidth > 0.0f)) return fmt::format("{}: default width {} is not positive", who, defaultWidth);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ControlPoint& p = points[i];
        // Comes before the range checks because NaN would slip through them.
        if (!std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(p.elevation) || !std::isfinite(p.width) ||
            !std::isfinite(p.banking)) {
            return fmt::format("{}: control point {} has a value that is not a finite number", who, i);
        }
        // A width of 0 passes: it stands for the default width.
        if (p.width < 0.0f) return fmt::format("{}: control point {} has a negative width {}", who, i, p.width);
        if (std::abs(p.banking) > kMaximumBanking) {
            return fmt::format("{}: control point {} is banked {} degrees (at most {})", who, i, p.banking,
                               kMaximumBanking);
        }
        // The last point is paired with point 0, so a design that repeats its first point at the
        // end is refused.
        const ControlPoint& next = points[(i + 1) % points.size()];
        if (std::hypot(next.x - p.x, next.z - p.z, next.elevation - p.elevation) < kMinimumPointGap) {
            return fmt::format("{}: control points {} and {} are closer than {} m", who, i, (i + 1) % points.size(),
                               kMinimumPointGap);
        }
    }
    return {};
}

}  // namespace ss

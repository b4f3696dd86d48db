#include "ai/RouteSpeedProfile.h"

#include "ai/WaypointCircuit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

namespace {

constexpr float kSampleSpacing = 2.0f;  // metres between table entries, at most
// The bend at a point is measured between the route's directions this far before and after it,
// which smooths the small kinks of a curve drawn through waypoints.
constexpr float kBendHalfSpan = 6.0f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

Vec3 horizontal(const Vec3& direction) { return math::normalizeSafe(Vec3(direction.x, 0.0f, direction.z)); }

}  // namespace

void RouteSpeedProfile::clear() {
    limits_.clear();
    route_ = nullptr;
    length_ = spacing_ = 0.0f;
}

float CorneringGrip::bendSpeed(float curvature) const {
    if (!(curvature > 0.0f)) return kNoLimit;
    // curvature × v² − perSpeed × v − atRest = 0, its positive root.
    return (perSpeed + std::sqrt(perSpeed * perSpeed + 4.0f * curvature * atRest)) / (2.0f * curvature);
}

void RouteSpeedProfile::build(const WaypointCircuit& route, const CorneringGrip& grip, float brakingGrip) {
    clear();
    route_ = &route;
    length_ = route.Length();
    if (!(length_ > 0.0f) || !grip.holds()) return;
    const int count = std::max(1, static_cast<int>(std::ceil(length_ / kSampleSpacing)));
    spacing_ = length_ / static_cast<float>(count);

    limits_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float at = spacing_ * static_cast<float>(i);
        const RacingLine& line = route.racingLine();
        const Vec3 before = horizontal(line.pointAt(route, at - kBendHalfSpan).direction);
        const Vec3 after = horizontal(line.pointAt(route, at + kBendHalfSpan).direction);
        const float turn = math::angle(before, after) * math::kDeg2Rad;
        limits_[i] = grip.bendSpeed(turn / (2.0f * kBendHalfSpan));  // curvature: 1 / radius
    }
    if (!(brakingGrip > 0.0f)) return;
    // Walking backwards, each entry may be no faster than braking from it reaches the next one
    // at its limit. Two rounds carry a bend just past the line back into the end of the lap.
    const float rise = 2.0f * brakingGrip * spacing_;
    for (int k = 2 * count - 1; k >= 0; --k) {
        const int i = k % count;
        const float next = limits_[(i + 1) % count];
        if (next < kNoLimit) limits_[i] = std::min(limits_[i], std::sqrt(next * next + rise));
    }
}

float RouteSpeedProfile::limitAt(float distance) const {
    if (limits_.empty()) return kNoLimit;
    float wrapped = std::fmod(distance, length_);
    if (wrapped < 0.0f) wrapped += length_;
    const auto count = limits_.size();
    const auto index = std::min(static_cast<std::size_t>(wrapped / spacing_), count - 1);
    // Between two entries the slower one holds.
    return std::min(limits_[index], limits_[(index + 1) % count]);
}

}  // namespace ss

#include "ai/RacingLine.h"

#include "ai/WaypointCircuit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

namespace {

constexpr float kSampleSpacing = 2.0f;  // metres between samples, at most
// The line is straightened between neighbours this many samples apart, from far to near: the
// far ones shape a whole bend, the near ones smooth out what is left.
constexpr int kReaches[] = {32, 16, 8, 4, 2};
constexpr int kRoundsPerReach = 40;

Vec3 level(const Vec3& v) { return math::normalizeSafe(Vec3(v.x, 0.0f, v.z)); }

// Level, to the right of a direction of travel (y up, z forward, x right).
Vec3 rightOf(const Vec3& direction) { return level(glm::cross(math::kUp, direction)); }

}  // namespace

void RacingLine::clear() {
    samples_.clear();
    spacing_ = length_ = 0.0f;
}

Vec3 RacingLine::besideRoute(const WaypointCircuit& route, float distance, float sideways) {
    const RoutePoint on = route.GetRoutePoint(distance);
    return on.position + rightOf(on.direction) * sideways;
}

float RacingLine::acrossRoute(const WaypointCircuit& route, float near, float span, const Vec3& point) {
    constexpr float kStep = 1.0f;
    float best = std::numeric_limits<float>::infinity();
    float nearest = near;
    int segment = -1;
    for (float at = near - span; at <= near + span; at += kStep) {
        const Vec3 gap = route.routePositionOnwards(at, segment) - point;
        const float apart = gap.x * gap.x + gap.z * gap.z;
        if (apart < best) {
            best = apart;
            nearest = at;
        }
    }
    const RoutePoint on = route.GetRoutePoint(nearest);
    return glm::dot(point - on.position, rightOf(on.direction));
}

void RacingLine::build(const WaypointCircuit& route, const std::vector<float>& halfWidths) {
    clear();
    const int waypoints = route.numPoints();
    length_ = route.Length();
    if (waypoints < 2 || !(length_ > 0.0f) || halfWidths.size() != static_cast<std::size_t>(waypoints)) return;
    const int count = std::max(8, static_cast<int>(std::ceil(length_ / kSampleSpacing)));
    spacing_ = length_ / static_cast<float>(count);
    samples_.resize(static_cast<std::size_t>(count));
    const std::vector<float>& distances = route.distances();
    int segment = 0;  // the waypoints before and after the sample: segment and segment + 1
    for (int i = 0; i < count; ++i) {
        const float at = spacing_ * static_cast<float>(i);
        while (segment + 1 < waypoints && distances[static_cast<std::size_t>(segment + 1)] <= at) ++segment;
        const float from = distances[static_cast<std::size_t>(segment)];
        const float to = distances[static_cast<std::size_t>(segment + 1)];
        const float t = to > from ? (at - from) / (to - from) : 0.0f;
        Sample& s = samples_[static_cast<std::size_t>(i)];
        const RoutePoint on = route.GetRoutePoint(at);
        s.centre = on.position;
        s.right = rightOf(on.direction);
        s.room = std::max(0.0f, halfWidths[static_cast<std::size_t>(segment)] * (1.0f - t) +
                                    halfWidths[static_cast<std::size_t>((segment + 1) % waypoints)] * t);
    }
    for (const int reach : kReaches) straighten(reach, kRoundsPerReach);
}

// Each round moves every sample to the middle of its two neighbours `reach` samples away, as far
// as the road lets it: the line is pulled taut between the road's edges.
void RacingLine::straighten(int reach, int rounds) {
    const int count = static_cast<int>(samples_.size());
    if (reach >= count / 2) return;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < count; ++i) {
            Sample& s = samples_[static_cast<std::size_t>(i)];
            const Sample& before = samples_[static_cast<std::size_t>((i - reach + count) % count)];
            const Sample& after = samples_[static_cast<std::size_t>((i + reach) % count)];
            const Vec3 middle =
                0.5f * (before.centre + before.right * before.offset + after.centre + after.right * after.offset);
            s.offset = math::clamp(glm::dot(middle - s.centre, s.right), -s.room, s.room);
        }
    }
}

float RacingLine::interpolate(float distance, float Sample::*field) const {
    if (samples_.empty()) return 0.0f;
    float wrapped = std::fmod(distance, length_);
    if (wrapped < 0.0f) wrapped += length_;
    const float place = wrapped / spacing_;
    const auto index = static_cast<std::size_t>(place) % samples_.size();
    const float t = place - std::floor(place);
    return samples_[index].*field * (1.0f - t) + samples_[(index + 1) % samples_.size()].*field * t;
}

float RacingLine::offsetAt(float distance) const { return interpolate(distance, &Sample::offset); }

float RacingLine::roomAt(float distance) const { return interpolate(distance, &Sample::room); }

RoutePoint RacingLine::pointAt(const WaypointCircuit& route, float distance) const {
    constexpr float kProbe = 0.5f;
    RoutePoint point;
    point.position = besideRoute(route, distance, offsetAt(distance));
    const Vec3 step = besideRoute(route, distance + kProbe, offsetAt(distance + kProbe)) - point.position;
    if (glm::length(step) > 1e-5f) point.direction = glm::normalize(step);
    return point;
}

}  // namespace ss

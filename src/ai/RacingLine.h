#pragma once

#include "ai/RoutePoint.h"

#include <vector>

namespace ss {

class WaypointCircuit;

// The line a driver takes round the route when the road is wider than a car: the route pulled
// taut within the road's edges, so it cuts across to the inside of the bends and irons out the
// road's wiggles. Sampled every couple of metres of the route as a sideways offset from the
// route, found by pulling each sample towards the middle of its neighbours again and again, from
// far neighbours to near ones. Where the route gives no road width the line is the route itself.
// (A line of least curvature would swing out before a hairpin instead of hugging its inside.)
class RacingLine {
public:
    // `halfWidths`: for each waypoint of the route, how far either side of it a car's centre may
    // go, metres; in between the room changes evenly. Empty, or of another size: no room.
    void build(const WaypointCircuit& route, const std::vector<float>& halfWidths);
    void clear();
    // No road width was given: the line is the route, and nothing is known of the room beside it.
    bool empty() const { return samples_.empty(); }

    // Metres to the right of the route at a route distance (any: it wraps), and the room there.
    float offsetAt(float distance) const;
    float roomAt(float distance) const;
    // The route's point at `distance` moved `sideways` metres to its right (level).
    static Vec3 besideRoute(const WaypointCircuit& route, float distance, float sideways);
    // How far `point` is to the right of the route (negative: to the left), measured from the
    // nearest point of the route within `span` metres either side of route distance `near`.
    static float acrossRoute(const WaypointCircuit& route, float near, float span, const Vec3& point);
    // The line itself: where it is and which way it runs.
    RoutePoint pointAt(const WaypointCircuit& route, float distance) const;

private:
    struct Sample {
        Vec3 centre{0.0f};
        Vec3 right{1.0f, 0.0f, 0.0f};
        float room = 0.0f;
        float offset = 0.0f;
    };

    float interpolate(float distance, float Sample::*field) const;
    void straighten(int reach, int rounds);

    float spacing_ = 0.0f;
    float length_ = 0.0f;
    std::vector<Sample> samples_;
};

}  // namespace ss

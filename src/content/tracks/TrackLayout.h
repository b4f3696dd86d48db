#pragma once

#include "content/tracks/CircuitDesign.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace ss {

// The centre line of a closed circuit, sampled evenly from the design's control points through a
// closed centripetal Catmull-Rom curve (which neither overshoots between close points nor loops
// in tight turns). Distance 0 is the start/finish line; distances wrap round the lap.
// Axes: y up, z forward, x right; right = cross(up, forward).
class TrackLayout {
public:
    struct Sample {
        glm::vec3 position{0.0f};             // centre of the road surface
        glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit, along the road, with its gradient
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit, the tangent laid flat
        glm::vec3 right{1.0f, 0.0f, 0.0f};    // unit, level, to the right of the driving direction
        glm::vec3 across{1.0f, 0.0f, 0.0f};   // unit, across the (banked) road surface to the right
        glm::vec3 normal{0.0f, 1.0f, 0.0f};   // unit, up out of the (banked) road surface
        float curvature = 0.0f;               // 1/m in plan view; positive turns right, negative left
        float width = 12.0f;                  // metres
        float banking = 0.0f;                 // degrees; positive lowers the right-hand edge
        float distance = 0.0f;                // metres along the centre line from the start/finish line
    };

    // Where a world point lies relative to the centre line.
    struct Projection {
        float distance = 0.0f;  // along the line, 0 .. length()
        float lateral = 0.0f;   // signed, along `right` (positive: right of the line)
        float height = 0.0f;    // above the centre line
        float gap = 0.0f;       // straight-line distance to the nearest point of the line
    };

    static constexpr float kDefaultSpacing = 3.0f;

    // Throws std::invalid_argument naming the design when it cannot be built.
    static TrackLayout fromDesign(const CircuitDesign& design, float spacing = kDefaultSpacing);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::vector<Sample>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Sample `index` taken round the loop (any integer).
    const Sample& sample(long index) const;

    // `distance` wrapped into 0 .. length().
    float wrap(float distance) const;
    // Signed shortest way from `from` to `to` round the loop, in -length()/2 .. length()/2.
    float separation(float from, float to) const;
    // The line interpolated at any distance (wrapping).
    Sample sampleAt(float distance) const;
    glm::vec3 pointAt(float distance) const { return sampleAt(distance).position; }
    glm::vec3 tangentAt(float distance) const { return sampleAt(distance).tangent; }

    // The nearest point of the line to `point` (searched over the whole lap).
    Projection project(const glm::vec3& point) const;
    float nearestDistance(const glm::vec3& point) const { return project(point).distance; }

private:
    // A run of consecutive segments (segment i joins sample i to the next) inside a ball, so that a
    // projection passes over the parts of the lap that cannot hold the nearest point.
    struct Stretch {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        std::size_t first = 0;
        std::size_t end = 0;
    };
    struct Nearest;

    void boundStretches();
    void searchStretch(const Stretch& stretch, const glm::vec3& point, Nearest& nearest) const;

    std::string name_;
    std::vector<Sample> samples_;
    std::vector<Stretch> stretches_;
    float length_ = 0.0f;
};

}  // namespace ss

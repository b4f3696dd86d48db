#pragma once

#include "content/tracks/RoadCorridor.h"
#include "content/tracks/TrackGround.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace ss {

// Where a circuit's scene objects go: the waypoint gates in driving order, the starting grid,
// the start-light gantry, scenery outside the barriers and a few obstacles on the run-off.
// Rotations look along +z of the object (z forward, y up).
class TrackPlacements {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // A waypoint trigger across the road. `position` is on the road's centre line (the box's
    // base); the box is `size` (x across, y up, z along the road) and stands on it.
    struct Gate {
        int number = 0;         // 1 … count, in driving order; the last is the start/finish line
        float distance = 0.0f;  // along the centre line; the last gate's is the lap's length
        Pose pose;
        glm::vec3 size{0.0f};
    };

    enum class PropKind { Tree, Grandstand, LampPost, Cone, TyreStack };
    struct Prop {
        PropKind kind = PropKind::Tree;
        Pose pose;            // standing on the ground (or the run-off), upright, facing the road for stands
        float radius = 1.0f;  // metres of footprint round the position
    };

    static constexpr int kGridSlots = 12;
    static constexpr float kGateHeight = 4.0f;
    static constexpr float kGateDepth = 2.0f;
    static constexpr float kGateMargin = 3.0f;    // beyond each road edge
    static constexpr float kGridFirstRow = 6.0f;  // metres behind the line to the pole slot
    static constexpr float kGridSpacing = 8.0f;   // metres between slots of one column
    static constexpr float kGantryHeight = 6.0f;

    static TrackPlacements build(const RoadCorridor& corridor, const TrackGround& ground, std::uint32_t seed);

    const std::vector<Gate>& gates() const { return gates_; }
    // Slot 0 is pole position; slots alternate between the left and right columns.
    const std::vector<Pose>& grid() const { return grid_; }
    // Above the road just past the start/finish line, facing the grid; `gantrySpan` wide.
    const Pose& startLights() const { return startLights_; }
    float gantrySpan() const { return gantrySpan_; }
    // Trees, stands, lamp posts and marker cones, all outside the barriers.
    const std::vector<Prop>& scenery() const { return scenery_; }
    // Cones and tyre stacks on the run-off at corner exits, off the road: what the AI steers round.
    const std::vector<Prop>& obstacles() const { return obstacles_; }

private:
    void placeGates(const RoadCorridor& corridor);
    void placeGrid(const RoadCorridor& corridor);
    void placeStartLights(const RoadCorridor& corridor);
    void placeScenery(const RoadCorridor& corridor, const TrackGround& ground, std::uint32_t seed);
    void placeObstacles(const RoadCorridor& corridor);

    std::vector<Gate> gates_;
    std::vector<Pose> grid_;
    Pose startLights_;
    float gantrySpan_ = 0.0f;
    std::vector<Prop> scenery_;
    std::vector<Prop> obstacles_;
};

}  // namespace ss

#pragma once

#include "content/tracks/TrackLayout.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace ss {

// The strip of land a circuit occupies: the road along the centre line and, on each side of it,
// a run-off verge (grass, or gravel on the outside of fast corners, with kerbs along the inside
// of corners) out to a barrier. Verges narrow where another part of the circuit runs close by
// and on the inside of tight turns, so neighbouring corridors never overlap and cross-sections
// never fold over. Owns the layout it was made from.
class RoadCorridor {
public:
    enum class Side { Left, Right };

    struct Verge {
        float runoff = 6.0f;  // metres, level distance from the road edge to the barrier
        float kerb = 0.0f;    // metres of kerb on the run-off next to the road edge; 0: none
        float gravel = 0.0f;  // 0: grass … 1: gravel trap
    };
    struct Section {
        Verge left;
        Verge right;
    };
    // The part of the corridor nearest to a point, and how far the point lies outside it.
    struct Clearance {
        std::size_t sample = 0;
        Side side = Side::Right;
        float outside = 0.0f;  // metres beyond the barrier's back, level; negative inside the corridor
    };

    static constexpr float kKerbWidth = 1.0f;
    static constexpr float kKerbLift = 0.04f;  // kerbs sit this far above the run-off
    static constexpr float kBarrierThickness = 0.4f;
    static constexpr float kBarrierHeight = 1.1f;
    static constexpr float kRunoffOuterDrop = 0.1f;  // run-off ends this far below the centre line

    explicit RoadCorridor(TrackLayout layout);

    const TrackLayout& layout() const { return layout_; }
    const std::vector<Section>& sections() const { return sections_; }
    const Verge& verge(std::size_t sample, Side side) const;

    // A point on the drivable surface of cross-section `sample`. `lateral` is signed (positive to
    // the right): across the banked road surface up to its edge, then level across the run-off.
    glm::vec3 surfacePoint(std::size_t sample, float lateral) const;
    // The lateral coordinate (as for surfacePoint) of the barrier's face on `side`; signed.
    float barrierLateral(std::size_t sample, Side side) const;
    // Level distance from the centre line to the back of the barrier on `side`.
    float halfExtent(std::size_t sample, Side side) const;

    Clearance clearance(const glm::vec3& point) const;
    // The lowest centre-line height among the cross-sections whose corridor comes within `reach`
    // (level metres) of the point; infinity when none does.
    float lowestRoadNear(const glm::vec3& point, float reach) const;

    static float sign(Side side) { return side == Side::Right ? 1.0f : -1.0f; }

private:
    void planVerges();
    void measureExtents();
    void buildBlocks();
    float blockBound(std::size_t block, const glm::vec2& point) const;

    TrackLayout layout_;
    std::vector<Section> sections_;
    std::vector<glm::vec2> halfExtents_;  // per sample: left, right
    // Samples in runs of a fixed count with a circle round each run's reach, so that the
    // clearance search can skip runs that are far away.
    struct Block {
        glm::vec2 centre;
        float reach;
    };
    std::vector<Block> blocks_;
};

}  // namespace ss

#pragma once

#include "content/tracks/RaceSceneLook.h"
#include "content/tracks/TrackPlacements.h"
#include "platform/video/MeshData.h"

namespace ss {

// The low-poly models a circuit is dressed with: trees, grandstands, lamp posts, marker cones and
// tyre stacks. Each stands on its base at the origin, faces +z (a grandstand looks that way at the
// road) and carries its colours as vertex colours, so that every model of a stretch of the
// circuit can be merged into one mesh and drawn with one white material.
class TrackSceneryModels {
public:
    static constexpr float kConeHeight = 0.75f;
    static constexpr float kTyreRadius = 0.36f;
    static constexpr float kTyreStackHeight = 1.0f;

    // The model of a prop of that kind and footprint, in the look's colours.
    static MeshData forProp(TrackPlacements::PropKind kind, float radius, const RaceSceneLook& look);

    static MeshData tree(float radius, const RaceSceneLook& look);
    // `width` along x; the seating rises away from the road (towards -z) under a roof.
    static MeshData grandstand(float width, const RaceSceneLook& look);
    static MeshData lampPost();
    static MeshData cone();
    // Stacks of tyres filling a footprint of `radius`.
    static MeshData tyreStack(float radius);

    // The size of the box that stands in for a prop of that kind in the physics.
    static glm::vec3 footprint(TrackPlacements::PropKind kind, float radius);
};

}  // namespace ss

#pragma once

#include "content/tracks/RoadCorridor.h"
#include "content/tracks/TrackGround.h"
#include "platform/video/MeshData.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace ss {

// Builds a circuit's meshes from its corridor: what is drawn (road, kerbs, run-off, barriers,
// land, start/finish line) and what the cars drive on (one welded triangle surface from barrier
// to barrier). All follow the road's elevation and banking; every triangle's front face is up
// (or, for barriers and the barriers' feet, towards its outside), as MeshData's winding rule says.
class RoadBuilder {
public:
    enum class Surface : std::uint8_t { Road, Kerb, Grass, Gravel };

    // The drivable surface for the physics: one vertex per cross-section column shared by the
    // triangles on both sides of it, the loop closed on itself, so there are no internal edges
    // that are not shared and no step between sections for a wheel to catch.
    struct Collision {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;      // smooth, one per position
        std::vector<std::uint32_t> indices;  // three per triangle, front face up
        std::vector<Surface> surfaces;       // one per triangle
        std::size_t columns = 0;             // vertices per cross-section, left to right
    };

    struct Meshes {
        MeshData road;       // u 0 at the left edge to 1 at the right, v = metres along / kRoadUvMetres
        MeshData kerbs;      // red and white by vertex colour
        MeshData runoff;     // grass and gravel by vertex colour; uvs in world metres / kVergeUvMetres
        MeshData barriers;   // both sides' walls; for the "fence_hit" collider as well as drawing
        MeshData ground;     // the land, and the barriers' feet that reach down into it
        MeshData startLine;  // a chequered band across the road at distance 0, by vertex colour
        Collision collision;
    };

    static constexpr float kRoadUvMetres = 10.0f;
    static constexpr float kVergeUvMetres = 4.0f;
    // The barriers' feet reach at least this far below the run-off (further where the land is lower).
    static constexpr float kBarrierFootDepth = TrackGround::kSinkUnderRoad + 1.0f;

    static Meshes build(const RoadCorridor& corridor, const TrackGround& ground);

    static MeshData roadSurface(const RoadCorridor& corridor);
    static MeshData kerbs(const RoadCorridor& corridor);
    static MeshData runoff(const RoadCorridor& corridor);
    static MeshData barriers(const RoadCorridor& corridor);
    static MeshData groundWithFeet(const RoadCorridor& corridor, const TrackGround& ground);
    static MeshData startLine(const RoadCorridor& corridor);
    static Collision collision(const RoadCorridor& corridor);
};

}  // namespace ss

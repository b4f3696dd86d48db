/*
 * Draws the land as one scene object for each surface square, with a second, coarser object for
 * squares clear of the road. The squares that road, kerb, run-off and barrier triangles fall in
 * are collected first; then the ground mesh is cut into cells, and each cell is matched to its
 * square and its range of grid points. Road and land are compared by the same integer pairs, so
 * both have to go through squareOf().
 */
#include "content/tracks/TrackLand.h"

#include "content/kit/SceneKit.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackScenery.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace ss {

namespace {

using Square = std::pair<int, int>;

// Floor rather than a plain cast, which would round towards zero and merge the squares on both
// sides of the origin: a quarter of a cell below zero gives -1, not 0.
Square squareOf(const glm::vec3& point) {
    const float cell = TrackScenery::kSurfaceCell;
    return {static_cast<int>(std::floor(point.x / cell)), static_cast<int>(std::floor(point.z / cell))};
}

// The squares a mesh has triangles in, each triangle counted where its centre lies (as
// MeshData::splitIntoCells puts it).
void addSquaresOf(const MeshData& mesh, std::set<Square>& squares) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 centre = (mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                                  mesh.positions[mesh.indices[t + 2]]) /
                                 3.0f;
        squares.insert(squareOf(centre));
    }
}

MeshData movedBy(MeshData mesh, const glm::vec3& offset) {
    // Moving a mesh leaves its normals and uvs valid, so the positions are enough.
    for (glm::vec3& p : mesh.positions) p += offset;
    return mesh;
}

MeshRenderer& squareObject(SceneKit& kit, std::string_view name, const MeshData& worldMesh, const glm::vec3& centre,
                           const std::shared_ptr<Material>& material, int drawOrder) {
    // The vertices are made relative to the centre and the object is placed there, so the land
    // stays where it was while the object's own position is the square's centre.
    GameObject& object = kit.meshObject(std::string(name), movedBy(worldMesh, -centre), material, centre);
    auto& renderer = *object.getComponent<MeshRenderer>();
    renderer.castShadows = false;  // it would fall on the land itself
    renderer.drawOrder = drawOrder;
    return renderer;
}

}  // namespace

void TrackLand::build(SceneKit& kit, const Track& track, std::string_view name,
                      const std::shared_ptr<Material>& material, int drawOrder) {
    const RoadBuilder::Meshes& meshes = track.meshes();
    // Has to be complete before the loop over the land, which looks each square up in it.
    std::set<Square> underTheRoad;
    for (const MeshData* mesh : {&meshes.road, &meshes.kerbs, &meshes.runoff, &meshes.barriers}) {
        addSquaresOf(*mesh, underTheRoad);
    }
    const TrackGround& ground = track.ground();
    // mesh() puts the grid's points first, in order; the barriers' feet follow them.
    const std::span<const glm::vec3> gridNormals(meshes.ground.normals.data(),
                                                 static_cast<std::size_t>(ground.columns() * ground.rows()));
    const float cell = TrackScenery::kSurfaceCell;
    const glm::ivec2 lastPoint(ground.columns() - 1, ground.rows() - 1);
    const auto gridPoint = [&](float world, float origin) {
        return static_cast<int>(std::lround((world - origin) / TrackGround::kCellSize));
    };
    for (const MeshData& fine : meshes.ground.splitIntoCells(cell)) {
        const Bounds bounds = fine.bounds();
        const Square square = squareOf(bounds.centre());
        const glm::vec2 low = glm::vec2(square.first, square.second) * cell;
        // The square's corners as grid points, clamped because a square at the edge of the land
        // can reach past the grid.
        const glm::ivec2 first =
            glm::clamp(glm::ivec2(gridPoint(low.x, ground.origin().x), gridPoint(low.y, ground.origin().y)),
                       glm::ivec2(0), lastPoint);
        const glm::ivec2 last = glm::clamp(
            glm::ivec2(gridPoint(low.x + cell, ground.origin().x), gridPoint(low.y + cell, ground.origin().y)),
            glm::ivec2(0), lastPoint);
        const glm::vec3 centre = bounds.centre();
        MeshRenderer& full = squareObject(kit, name, fine, centre, material, drawOrder);
        // Leaving here keeps the full mesh without a far limit, so the square is drawn at any
        // distance. An empty range of points has no coarse cells to build.
        if (underTheRoad.contains(square) || last.x <= first.x || last.y <= first.y) continue;
        // For example, a strip 1 grid step wide and 20 long has 40 fine triangles; with a stride
        // of 5 it makes 4 coarse cells of 12 triangles, 48 in all, and is dropped below.
        const MeshData coarseMesh = ground.coarseMesh(first, last, kCoarseStride, gridNormals);
        // A strip at the grid's edge is nearly all border: coarse, it would save little or nothing.
        if (coarseMesh.triangleCount() * 2 >= fine.triangleCount()) continue;
        // Set only once the coarse mesh is certain to be used, or the square would vanish in the
        // distance. Both objects share one centre, so they change over at the same distance.
        full.visibleTo = kCoarseFrom;
        MeshRenderer& coarse = squareObject(kit, name, coarseMesh, centre, material, drawOrder);
        coarse.visibleFrom = kCoarseFrom;
    }
}

}  // namespace ss

#pragma once

#include "content/tracks/CircuitDesign.h"
#include "content/tracks/RoadCorridor.h"
#include "platform/video/MeshData.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace ss {

// The land round a circuit: a height grid covering the corridor and a margin beyond it. Under
// the corridor it lies well below the road, so it never shows through; just beyond the barriers
// it lies a little below the run-off's outer edge (below the lower road where two run side by
// side at different heights), and the barriers' feet reach down into it (RoadBuilder), so road
// and land meet without a gap; further out it rolls up or down by the design's terrain relief.
// Beside a stretch of road by the sea, the land beyond the shore slopes down to the sea floor.
class TrackGround {
public:
    static constexpr float kCellSize = 10.0f;      // metres
    static constexpr float kMargin = 150.0f;       // metres of land beyond the corridor's bounds
    static constexpr float kSinkUnderRoad = 1.5f;  // how far under the centre line the land stays
    static constexpr float kDropBeyondBarrier = 0.3f;
    static constexpr float kBeachWidth = 60.0f;  // metres from the shore to the sea floor
    static constexpr float kSeaDepth = 5.0f;     // metres of water over the sea floor

    static TrackGround build(const RoadCorridor& corridor, float terrainRelief, const CircuitDesign::Sea& sea = {});

    // The land's height where the grid's triangles put it; outside the grid, the nearest edge's.
    float heightAt(float x, float z) const;
    glm::vec2 origin() const { return origin_; }  // world x, z of grid point (0, 0)
    int columns() const { return columns_; }      // grid points along x
    int rows() const { return rows_; }            // grid points along z
    float height(int column, int row) const { return heights_[static_cast<std::size_t>(row * columns_ + column)]; }
    // Whether the sea covers the land there (never without a sea).
    bool underSea(float x, float z) const { return hasSea_ && heightAt(x, z) < seaLevel_; }

    // The grid as a mesh, front faces up, with smooth normals and uvs of one unit per 8 m.
    MeshData mesh() const;
    // The part of the grid from point `first` to point `last` (columns and rows, both included)
    // as a coarser mesh for the distance: cells of `stride` points inside, but every grid point
    // along its border, so that it meets the full grid beside it on the same vertices, without a
    // crack or a step. `gridNormals` are mesh()'s normals (one a grid point, in its order), so
    // the two shade alike where they meet. Uvs as mesh()'s.
    MeshData coarseMesh(glm::ivec2 first, glm::ivec2 last, int stride, std::span<const glm::vec3> gridNormals) const;

private:
    glm::vec2 origin_{0.0f};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> heights_;
    bool hasSea_ = false;
    float seaLevel_ = 0.0f;
};

}  // namespace ss

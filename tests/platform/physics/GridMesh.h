#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace ss::testing {

// A triangle mesh over a square grid, as a road's or the land's collision mesh is laid out:
// `cells` × `cells` squares of `cell` metres from `corner`, two triangles a square, the height at
// each grid point given by `height(x, z)`.
struct GridMesh {
    template <typename Height>
    GridMesh(int cells, float cell, btVector3 corner, Height height) {
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                const float px = corner.x() + cell * static_cast<float>(x),
                            pz = corner.z() + cell * static_cast<float>(z);
                vertices.insert(vertices.end(), {px, height(px, pz), pz});
            }
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
        mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vertices.size() / 3), vertices.data(), static_cast<int>(3 * sizeof(float)));
    }
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

}  // namespace ss::testing

#pragma once

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ss::testing {

// A bumpy square of ground, 40 m across in 1 m cells, as a road's collision mesh is laid out.
struct BumpyGround {
    BumpyGround() {
        constexpr int kCells = 40;
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) {
                vertices.insert(vertices.end(), {static_cast<float>(x - 20), 0.3f * std::sin(0.7f * x + 0.4f * z),
                                                 static_cast<float>(z - 20)});
            }
        }
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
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

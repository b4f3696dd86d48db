#pragma once

#include "platform/video/MeshData.h"

#include <functional>
#include <span>

namespace ss {

// Procedural meshes. World axes: x right, y up, z forward. Every shape is centred on the origin
// (the plane and height field lie in y = 0), has unit normals and uvs in 0..1 across each face.
class MeshBuilder {
public:
    static MeshData box(const glm::vec3& size);
    // Upright along y, with caps.
    static MeshData cylinder(float radius, float height, int segments = 24);
    static MeshData sphere(float radius, int rings = 12, int segments = 24);
    // Facing up, `subdivisions` cells along x and z.
    static MeshData plane(const glm::vec2& size, const glm::ivec2& subdivisions = {1, 1});
    // A plane whose vertices are raised by `height(x, z)`; for terrain.
    static MeshData heightField(const glm::vec2& size, const glm::ivec2& cells,
                                const std::function<float(float x, float z)>& height);
    // A flat band of `width` along a centre line (roads): u runs across, v along by `uvPerMetre`.
    // `closed` joins the last point back to the first.
    static MeshData ribbon(std::span<const glm::vec3> centreLine, float width, bool closed, float uvPerMetre = 0.1f);

    // The unit direction across a band that runs along `tangent` on a surface facing `up`:
    // to the right when looking along the tangent.
    static glm::vec3 acrossDirection(const glm::vec3& tangent, const glm::vec3& up);
};

}  // namespace ss

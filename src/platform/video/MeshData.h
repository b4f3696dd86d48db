#pragma once

#include "platform/video/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

// Vertex and triangle lists of a mesh as the game builds them, before they reach the GPU.
// Normals, uvs and colours are optional: empty, or exactly one per position.
// Triangles list their corners so that cross(b - a, c - a) points out of the front face.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Empty when the data is usable, otherwise what is wrong with it.
    std::string validate() const;

    // Smooth normals from the triangles (area weighted), for meshes built without them.
    void recalculateNormals();

    Bounds bounds() const;

    // Adds another mesh's vertices and triangles, moved by `transform`; lets several parts
    // share one draw call. Optional attributes missing on one side get neutral values.
    void append(const MeshData& other, const glm::mat4& transform);

    // The triangles sorted into squares of `cellSize` on the ground (x and z) by their centres,
    // one mesh per square that has any, each with only the vertices it uses. A mesh that spans a
    // whole circuit is drawn as the squares in view instead of all at once.
    std::vector<MeshData> splitIntoCells(float cellSize) const;
};

}  // namespace ss

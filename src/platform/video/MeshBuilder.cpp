/*
 * Builds shapes by appending vertices and then triangles that refer to them by index. addVertex
 * grows positions, normals and uvs together, so the three lists stay the same length, and the
 * corner order of the triangles decides which side is the front. The plane and the height field
 * share one grid, and the ribbon takes its sideways direction from acrossDirection. Counts that
 * are too small throw std::invalid_argument before any vertex is made.
 */
#include "platform/video/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <stdexcept>

namespace ss {

namespace {

void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Corners in order round the face, front side towards the viewer: two triangles a-b-c, a-c-d.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Returns the new vertex's index, so a caller can keep the first one and count on from it.
std::uint32_t addVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void requireAtLeast(int value, int minimum, const char* what) {
    if (value < minimum) {
        throw std::invalid_argument(std::string("MeshBuilder: ") + what + " must be at least " +
                                    std::to_string(minimum) + ", got " + std::to_string(value));
    }
}

// Vertex grid in the xz plane; the caller lifts the vertices and fixes normals if needed.
MeshData grid(const glm::vec2& size, const glm::ivec2& cells) {
    // Both counts are divisors below, so zero has to be refused first.
    requireAtLeast(cells.x, 1, "plane subdivisions along x");
    requireAtLeast(cells.y, 1, "plane subdivisions along z");
    MeshData mesh;
    const glm::vec2 half = size * 0.5f;
    for (int j = 0; j <= cells.y; ++j) {
        for (int i = 0; i <= cells.x; ++i) {
            const glm::vec2 t{static_cast<float>(i) / static_cast<float>(cells.x),
                              static_cast<float>(j) / static_cast<float>(cells.y)};
            // Size (10, 4) with cells (2, 1) puts x at -5, 0, 5 and z at -2, 2.
            addVertex(mesh, {-half.x + t.x * size.x, 0.0f, -half.y + t.y * size.y}, {0.0f, 1.0f, 0.0f}, t);
        }
    }
    // A row holds one vertex more than it has cells: with 2 cells along x, at(1, 1) is 1 * 3 + 1 =
    // 4.
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (cells.x + 1) + i); };
    for (int j = 0; j < cells.y; ++j) {
        // Goes along z before x, because z cross x is +y; the other way round the plane would face
        // down.
        for (int i = 0; i < cells.x; ++i) addQuad(mesh, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
    return mesh;
}

}  // namespace

MeshData MeshBuilder::box(const glm::vec3& size) {
    struct Face {
        glm::vec3 normal;
        glm::vec3 across;
    };
    static constexpr Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {-1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}},
    };
    MeshData mesh;
    const glm::vec3 half = size * 0.5f;
    for (const Face& face : faces) {
        // across x up = normal, so the corners below run round the face's front side.
        const glm::vec3 up = glm::cross(face.normal, face.across);
        // Multiplies component by component, so each axis gets its own half size. For size (2, 4,
        // 6), corner(-1, -1) of the top face is (-1, 1, 1) * (1, 2, 3) = (-1, 2, 3).
        const auto corner = [&](float u, float v) { return (face.normal + u * face.across + v * up) * half; };
        // Every face gets four vertices of its own, 24 in all, because the faces meeting at a
        // corner need different normals there.
        const std::uint32_t first = addVertex(mesh, corner(-1, -1), face.normal, {0, 1});
        addVertex(mesh, corner(1, -1), face.normal, {1, 1});
        addVertex(mesh, corner(1, 1), face.normal, {1, 0});
        addVertex(mesh, corner(-1, 1), face.normal, {0, 0});
        addQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
    requireAtLeast(segments, 3, "cylinder segments");
    MeshData mesh;
    const float halfHeight = height * 0.5f;
    const auto ring = [&](int i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
    };
    // Side: a column of two vertices per segment edge; the seam is doubled for the uvs.
    for (int i = 0; i <= segments; ++i) {
        // The last step, i == segments, lands on the starting angle again but carries u = 1.
        // Sharing the first column instead would squeeze the whole texture backwards into the last
        // segment.
        const glm::vec3 out = ring(i);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        addVertex(mesh, out * radius + glm::vec3(0, -halfHeight, 0), out, {u, 1});
        addVertex(mesh, out * radius + glm::vec3(0, halfHeight, 0), out, {u, 0});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Each column adds its bottom vertex and then its top one, so segment 3 joins vertices 6,
        // 7, 8 and 9.
        const std::uint32_t bottom = 2 * i, top = bottom + 1, nextBottom = bottom + 2, nextTop = bottom + 3;
        addQuad(mesh, bottom, top, nextTop, nextBottom);
    }
    // Caps: a fan round a centre vertex; the top fan runs the other way round to face up.
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 normal{0.0f, side, 0.0f};
        // The caps do not reuse the side's rim vertices, whose normals point outwards rather than
        // up or down.
        const std::uint32_t centre = addVertex(mesh, normal * halfHeight, normal, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 out = ring(i);
            addVertex(mesh, out * radius + normal * halfHeight, normal, {0.5f + out.x * 0.5f, 0.5f + out.z * 0.5f});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // Rim vertices follow their centre directly. With 24 segments the side takes 0 to 49,
            // the top centre is 50 and its first triangle uses 51 and 52.
            const std::uint32_t a = centre + 1 + i, b = a + 1;
            if (side > 0) {
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            }
        }
    }
    return mesh;
}

MeshData MeshBuilder::sphere(float radius, int rings, int segments) {
    requireAtLeast(rings, 2, "sphere rings");
    requireAtLeast(segments, 3, "sphere segments");
    MeshData mesh;
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        // Runs from 0 at the top pole to pi at the bottom one, so v = 0 is the top.
        const float polar = glm::pi<float>() * v;
        // Even a pole gets segments + 1 vertices at the same point, each with its own u for the
        // column below or above it.
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float azimuth = glm::two_pi<float>() * u;
            const glm::vec3 out{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                std::sin(polar) * std::sin(azimuth)};
            addVertex(mesh, out * radius, out, {u, v});
        }
    }
    const auto at = [&](int ring, int i) { return static_cast<std::uint32_t>(ring * (segments + 1) + i); };
    // The default 12 rings and 24 segments give 24 * (2 * 12 - 2) = 528 triangles, as each of the
    // two pole bands has one per segment instead of two.
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t upper = at(j, i), upperNext = at(j, i + 1);
            const std::uint32_t lower = at(j + 1, i), lowerNext = at(j + 1, i + 1);
            // The bands touching a pole have one corner pair collapsed; leave out the empty triangle.
            if (j != 0) mesh.indices.insert(mesh.indices.end(), {lower, upper, upperNext});
            if (j != rings - 1) mesh.indices.insert(mesh.indices.end(), {lower, upperNext, lowerNext});
        }
    }
    return mesh;
}

MeshData MeshBuilder::plane(const glm::vec2& size, const glm::ivec2& subdivisions) { return grid(size, subdivisions); }

MeshData MeshBuilder::heightField(const glm::vec2& size, const glm::ivec2& cells,
                                  const std::function<float(float x, float z)>& height) {
    MeshData mesh = grid(size, cells);
    // Only y changes, so height is called with the flat grid's x and z, measured from the centre
    // of the field.
    for (glm::vec3& p : mesh.positions) p.y = height(p.x, p.z);
    // Must follow the lifting: until here every normal is the grid's straight up.
    mesh.recalculateNormals();
    return mesh;
}

glm::vec3 MeshBuilder::acrossDirection(const glm::vec3& tangent, const glm::vec3& up) {
    // The order sets the side: up (0, 1, 0) cross tangent (0, 0, 1) is (1, 0, 0), the right when
    // looking along z.
    const glm::vec3 across = glm::cross(up, tangent);
    const float length = glm::length(across);
    // A tangent that is zero or parallel to up has no sideways direction, so the x axis is used
    // rather than dividing by almost zero.
    return length > 1e-6f ? across / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

MeshData MeshBuilder::ribbon(std::span<const glm::vec3> centreLine, float width, bool closed, float uvPerMetre) {
    if (centreLine.size() < 2) {
        throw std::invalid_argument("MeshBuilder: a ribbon needs at least 2 centre-line points, got " +
                                    std::to_string(centreLine.size()));
    }
    const std::size_t count = centreLine.size();
    // Past the end a closed line wraps and an open one stays on its last point: of 4 points,
    // point(4) is point 0 or point 3.
    const auto point = [&](std::size_t i) { return centreLine[closed ? i % count : std::min(i, count - 1)]; };
    // The direction runs from the previous point to the next, so a bend is shared between the
    // segments on both sides. The ends of an open line use their single segment.
    const auto tangentAt = [&](std::size_t i) {
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: i = 0
        // of 4 gives 3.
        if (closed) return point(i + 1) - centreLine[(i + count - 1) % count];
        return point(i + 1) - centreLine[i == 0 ? 0 : i - 1];
    };
    MeshData mesh;
    const std::size_t columns = closed ? count + 1 : count;  // a closed band repeats its first column
    float travelled = 0.0f;
    for (std::size_t i = 0; i < columns; ++i) {
        // Includes the closing segment of a closed band, so v keeps growing there: a 100 m loop at
        // 0.1 ends at v = 10 while its first column has 0.
        if (i > 0) travelled += glm::distance(point(i - 1), point(i));
        // The repeated column takes the first column's tangent, so both ends of a closed band meet
        // edge to edge.
        const glm::vec3 tangent = tangentAt(i % count);
        const glm::vec3 across = acrossDirection(tangent, {0.0f, 1.0f, 0.0f});
        // Tangent cross across points up on level ground and tilts with the slope on a climb.
        const glm::vec3 normal = glm::normalize(glm::cross(tangent, across));
        const float v = travelled * uvPerMetre;
        addVertex(mesh, point(i) - across * (width * 0.5f), normal, {0.0f, v});
        addVertex(mesh, point(i) + across * (width * 0.5f), normal, {1.0f, v});
    }
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(columns); ++i) {
        const std::uint32_t left = 2 * i, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
        addQuad(mesh, left, nextLeft, nextRight, right);
    }
    return mesh;
}

}  // namespace ss

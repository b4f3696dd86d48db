/*
 * Checks, measures and reshapes mesh lists in memory. Triangles refer to vertices by index, so
 * whatever moves vertices to another list also renumbers the indices. recalculateNormals and
 * splitIntoCells follow the indices without range checks, so they need data that validate accepts.
 * An optional attribute stays either empty or one per position through append and splitIntoCells.
 */
#include "platform/video/MeshData.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace ss {

namespace {

std::string attributeCountError(const char* what, std::size_t count, std::size_t positions) {
    return fmt::format("Mesh data: {} {} for {} positions (expected none or one per position)", count, what, positions);
}

// Appends `added` values of an optional attribute; a side that lacks it gets `neutral` so the
// list stays one per position. Stays empty when neither side has the attribute.
template <typename T, typename Convert>
void appendAttribute(std::vector<T>& list, const std::vector<T>& other, std::size_t before, std::size_t added,
                     const T& neutral, Convert convert) {
    if (list.empty() && other.empty()) return;
    // Fills in neutral values for the vertices already here when only the other mesh has the
    // attribute. Appending 3 coloured vertices to 4 uncoloured ones gives 4 neutral colours and
    // then the 3.
    list.resize(before, neutral);
    for (std::size_t i = 0; i < added; ++i) list.push_back(i < other.size() ? convert(other[i]) : neutral);
}

}  // namespace

std::string MeshData::validate() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return attributeCountError("normals", normals.size(), n);
    if (!uvs.empty() && uvs.size() != n) return attributeCountError("uvs", uvs.size(), n);
    if (!colours.empty() && colours.size() != n) return attributeCountError("colours", colours.size(), n);
    if (indices.size() % 3 != 0) {
        return fmt::format("Mesh data: {} indices is not a whole number of triangles", indices.size());
    }
    // Also refuses indices in a mesh without positions, since every index is then out of range.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= n) {
            return fmt::format("Mesh data: index {} at position {} is out of range ({} vertices)", indices[i], i, n);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = positions[i];
        // One NaN or infinite coordinate would spread into the normals and bounds worked out from
        // it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return fmt::format("Mesh data: position {} is not a finite number", i);
        }
    }
    return {};
}

void MeshData::recalculateNormals() {
    // Existing normals are dropped; each entry must start at zero because the faces are summed
    // into it.
    normals.assign(positions.size(), glm::vec3(0.0f));
    // Comparing t + 2 leaves out an incomplete last triangle and copes with an empty list, where
    // size() - 2 would wrap round.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The cross product's length is twice the triangle's area, so big faces weigh more.
        const glm::vec3 faceNormal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += faceNormal;
        normals[b] += faceNormal;
        normals[c] += faceNormal;
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex that no triangle uses, or whose faces cancel out or have no area, has no
        // direction to normalise and points up instead.
        normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

Bounds MeshData::bounds() const {
    if (positions.empty()) return {};
    // Starts from a real vertex, as a box started at zero would always reach to the origin.
    Bounds box{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

std::vector<MeshData> MeshData::splitIntoCells(float cellSize) const {
    struct Piece {
        MeshData mesh;
        std::unordered_map<std::uint32_t, std::uint32_t> vertexOf;  // this mesh's index to the piece's
    };
    // The ordered map makes the result's order repeatable: by cell x, then by cell z.
    std::map<std::pair<long, long>, Piece> pieces;
    // floor keeps the cells on both sides of zero apart: at cell size 10, 3 is in cell 0 and -3 in
    // cell -1, while a plain cast would put both in 0.
    const auto cellOf = [cellSize](float coordinate) { return static_cast<long>(std::floor(coordinate / cellSize)); };
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        const glm::vec3 centre =
            (positions[indices[first]] + positions[indices[first + 1]] + positions[indices[first + 2]]) / 3.0f;
        // A triangle goes whole to the cell of its centre and is never cut, so a piece can reach
        // beyond its square.
        Piece& piece = pieces[{cellOf(centre.x), cellOf(centre.z)}];
        for (std::size_t corner = first; corner < first + 3; ++corner) {
            const std::uint32_t index = indices[corner];
            // Offers the piece's next free index, which is kept only if the vertex is new here.
            // Corners 7, 9, 7 become 0, 1, 0, and the vertex data is copied twice, not three
            // times.
            const auto [found, added] =
                piece.vertexOf.try_emplace(index, static_cast<std::uint32_t>(piece.mesh.positions.size()));
            if (added) {
                piece.mesh.positions.push_back(positions[index]);
                if (!normals.empty()) piece.mesh.normals.push_back(normals[index]);
                if (!uvs.empty()) piece.mesh.uvs.push_back(uvs[index]);
                if (!colours.empty()) piece.mesh.colours.push_back(colours[index]);
            }
            piece.mesh.indices.push_back(found->second);
        }
    }
    std::vector<MeshData> cells;
    cells.reserve(pieces.size());
    for (auto& [cell, piece] : pieces) cells.push_back(std::move(piece.mesh));
    return cells;
}

void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    // Both counts are taken before any list grows; the old one is where the new vertices start.
    const std::size_t before = positions.size();
    const std::size_t added = other.positions.size();
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // halves a normal's x before it is normalised again. The transform's 3x3 part must be
    // invertible.
    const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));

    appendAttribute(normals, other.normals, before, added, glm::vec3(0.0f, 1.0f, 0.0f),
                    [&](const glm::vec3& n) { return glm::normalize(normalTransform * n); });
    appendAttribute(uvs, other.uvs, before, added, glm::vec2(0.0f), [](const glm::vec2& uv) { return uv; });
    appendAttribute(colours, other.colours, before, added, glm::vec4(1.0f), [](const glm::vec4& c) { return c; });
    for (const glm::vec3& p : other.positions) positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    // With 4 vertices already here, the other mesh's index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(before);
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace ss

/*
 * Turns simple shapes into triangles, kept in one MeshData per slot. Quads, panels, boxes, beams
 * and tubes all end in triangle(), so the test for thin triangles sits there and in
 * smoothTriangle(). Only mirrorSince() adds triangles by another way, copying those that came
 * after a mark. A mark is just the index count of each slot, so it holds while the meshes grow and
 * is void once takeParts() has emptied them.
 */
#include "content/cars/CarBodyMesh.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace ss {

namespace {

// Twice the area below which a triangle has no trustworthy direction (a sliver of 0.1 mm by 1 cm).
constexpr float kMinimumDoubleArea = 1.0e-6f;

// Positions and normals grow in step, so the returned index is good for both arrays.
std::uint32_t addVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Two unit vectors across `axis` (unit), forming a frame with it.
std::pair<glm::vec3, glm::vec3> acrossAxis(const glm::vec3& axis) {
    // A hint nearly parallel to the axis would give a cross product near zero that cannot be
    // normalised, so axes within about 26 degrees of vertical use x instead.
    const glm::vec3 hint = std::abs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 side = glm::normalize(glm::cross(hint, axis));
    return {side, glm::cross(axis, side)};
}

}  // namespace

MeshData& CarBodyMesh::meshFor(Slot slot) { return meshes_.at(static_cast<std::size_t>(slot)); }

const MeshData& CarBodyMesh::mesh(Slot slot) const { return meshes_.at(static_cast<std::size_t>(slot)); }

void CarBodyMesh::triangle(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float doubleArea = glm::length(cross);
    // Written as a negated comparison so that a NaN area is dropped too, which a plain "less than"
    // would let through.
    if (!(doubleArea > kMinimumDoubleArea)) return;
    const glm::vec3 normal = cross / doubleArea;
    MeshData& mesh = meshFor(slot);
    const std::uint32_t first = addVertex(mesh, a, normal);
    addVertex(mesh, b, normal);
    addVertex(mesh, c, normal);
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

// Each half gets its own normal, so a quad that is not flat shows a crease along a-c.
void CarBodyMesh::quad(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    triangle(slot, a, b, c);
    triangle(slot, a, c, d);
}

void CarBodyMesh::quadFacing(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                             const glm::vec3& outward) {
    // The quad's overall direction is the cross product of its diagonals.
    if (glm::dot(glm::cross(c - a, d - b), outward) >= 0.0f) {
        quad(slot, a, b, c, d);
    } else {
        // Reversing the order as a, d, c, b flips the front but still splits along a-c, so a bent
        // quad keeps the same shape whichever way it is turned.
        quad(slot, a, d, c, b);
    }
}

void CarBodyMesh::panel(Slot outer, Slot inner, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec3& d, const glm::vec3& outward) {
    quadFacing(outer, a, b, c, d, outward);
    // The second layer lies in the same place with opposite winding and normals, which is why it
    // needs vertices of its own.
    quadFacing(inner, a, b, c, d, -outward);
}

void CarBodyMesh::mirroredQuad(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                               const glm::vec3& d) {
    quad(slot, a, b, c, d);
    // Reflection reverses the winding, so the corners are listed backwards to keep the front
    // outside.
    quad(slot, mirrored(a), mirrored(d), mirrored(c), mirrored(b));
}

void CarBodyMesh::mirroredTriangle(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    triangle(slot, a, b, c);
    triangle(slot, mirrored(a), mirrored(c), mirrored(b));
}

void CarBodyMesh::smoothTriangle(Slot slot, const std::array<glm::vec3, 3>& corners,
                                 const std::array<glm::vec3, 3>& normals) {
    const glm::vec3 cross = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (!(glm::length(cross) > kMinimumDoubleArea)) return;
    // Wound so that the front face agrees with the given normals.
    const bool turned = glm::dot(cross, normals[0] + normals[1] + normals[2]) < 0.0f;
    MeshData& mesh = meshFor(slot);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    // Corners are taken as 0, 1, 2, or as 0, 2, 1 when the winding disagrees with the normals;
    // each corner keeps its own normal either way.
    for (std::size_t k :
         {std::size_t{0}, turned ? std::size_t{2} : std::size_t{1}, turned ? std::size_t{1} : std::size_t{2}}) {
        // The given normals may have any length except zero.
        addVertex(mesh, corners[k], glm::normalize(normals[k]));
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

void CarBodyMesh::box(Slot slot, const glm::vec3& centre, const glm::vec3& size, const glm::mat3& rotation) {
    const glm::vec3 half = size * 0.5f;
    const auto corner = [&](float sx, float sy, float sz) {
        return centre + rotation * glm::vec3(sx * half.x, sy * half.y, sz * half.z);
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // Four corners of the face whose normal is `sign` along `axis`, in order round it.
            std::array<glm::vec3, 4> face;
            const std::array<glm::vec2, 4> around = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
            for (std::size_t k = 0; k < 4; ++k) {
                glm::vec3 s{0.0f};
                s[axis] = sign;
                // The other two axes follow in cyclic order: for axis 1 (y) the pair in `around`
                // sets z and then x. The corners only have to go round the face in order, as
                // quadFacing() settles which way it looks.
                s[(axis + 1) % 3] = around[k].x;
                s[(axis + 2) % 3] = around[k].y;
                face[k] = corner(s.x, s.y, s.z);
            }
            glm::vec3 normal{0.0f};
            normal[axis] = sign;
            quadFacing(slot, face[0], face[1], face[2], face[3], rotation * normal);
        }
    }
}

void CarBodyMesh::beam(Slot slot, const glm::vec3& from, const glm::vec3& to, float thickness) {
    const float length = glm::length(to - from);
    // Without a length there is no direction to divide out, so the beam is left out.
    if (!(length > 0.0f)) return;
    const glm::vec3 axis = (to - from) / length;
    const auto [side, up] = acrossAxis(axis);
    const float half = thickness * 0.5f;
    const std::array<glm::vec3, 4> corners = {(-side - up) * half, (side - up) * half, (side + up) * half,
                                              (-side + up) * half};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const glm::vec3& p = corners[k];
        const glm::vec3& q = corners[(k + 1) % corners.size()];
        // The sum of two neighbouring corner offsets points straight out of the side between them:
        // the first pair adds up to a multiple of -up.
        quadFacing(slot, from + p, from + q, to + q, to + p, p + q);
    }
}

void CarBodyMesh::tube(Slot slot, Slot endSlot, const glm::vec3& from, const glm::vec3& to, float radius,
                       int segments) {
    const float length = glm::length(to - from);
    if (!(length > 0.0f) || segments < 3) return;
    const glm::vec3 axis = (to - from) / length;
    const auto [side, up] = acrossAxis(axis);
    const auto rim = [&, side = side, up = up](const glm::vec3& centre, int k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        return centre + radius * (std::cos(angle) * side + std::sin(angle) * up);
    };
    for (int k = 0; k < segments; ++k) {
        // Taken round the origin, the two rim points are pure radius vectors, and their sum points
        // out through the middle of this facet.
        const glm::vec3 outward = rim(glm::vec3(0.0f), k) + rim(glm::vec3(0.0f), k + 1);
        quadFacing(slot, rim(from, k), rim(to, k), rim(to, k + 1), rim(from, k + 1), outward);
        const glm::vec3 a = to, b = rim(to, k), c = rim(to, k + 1);
        // The end disc is a fan of triangles round `to`; each is wound to face along the axis,
        // away from the tube.
        if (glm::dot(glm::cross(b - a, c - a), axis) >= 0.0f) {
            triangle(endSlot, a, b, c);
        } else {
            triangle(endSlot, a, c, b);
        }
    }
}

// Fewer than two points add nothing. Neighbouring beams simply meet at the shared point, without a
// mitre.
void CarBodyMesh::bar(Slot slot, std::span<const glm::vec3> points, float thickness) {
    for (std::size_t i = 1; i < points.size(); ++i) beam(slot, points[i - 1], points[i], thickness);
}

glm::mat3 CarBodyMesh::pitched(float degrees) {
    const float a = glm::radians(degrees);
    // The vectors are columns, the images of x, y and z. At 90 degrees the y axis would become (0,
    // 0, -1) and the z axis (0, 1, 0): top to the back, front to the top.
    return {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, std::cos(a), -std::sin(a)),
            glm::vec3(0.0f, std::sin(a), std::cos(a))};
}

CarBodyMesh::Mark CarBodyMesh::mark() const {
    Mark result;
    for (std::size_t s = 0; s < meshes_.size(); ++s) result.indexCounts[s] = meshes_[s].indices.size();
    return result;
}

void CarBodyMesh::mirrorSince(const Mark& mark) {
    for (std::size_t s = 0; s < meshes_.size(); ++s) {
        MeshData& mesh = meshes_[s];
        // Read before the loop, because the twins are appended to the same list; with a live size
        // the loop would go on to mirror its own output without end.
        const std::size_t end = mesh.indices.size();
        for (std::size_t t = mark.indexCounts[s]; t + 2 < end; t += 3) {
            // Reflection turns the winding round, so the twin lists its corners a, c, b.
            std::array<std::uint32_t, 3> twin{};
            for (std::size_t k = 0; k < 3; ++k) {
                // For k = 0, 1, 2 this picks corners 0, 2, 1.
                const std::uint32_t source = mesh.indices[t + (3 - k) % 3];
                // mirrored() returns new values, so the arrays may reallocate while growing
                // without spoiling what is being added.
                twin[k] = addVertex(mesh, mirrored(mesh.positions[source]), mirrored(mesh.normals[source]));
            }
            mesh.indices.insert(mesh.indices.end(), twin.begin(), twin.end());
        }
    }
}

std::size_t CarBodyMesh::triangleCount() const {
    std::size_t count = 0;
    for (const MeshData& mesh : meshes_) count += mesh.triangleCount();
    return count;
}

std::vector<CarModel::Part> CarBodyMesh::takeParts(const std::array<std::string_view, CarModel::kSlotCount>& names) {
    std::vector<CarModel::Part> parts;
    for (std::size_t s = 0; s < meshes_.size(); ++s) {
        // Empty slots yield no part, so a part's place in the result is not its slot number; the
        // slot is stored with it.
        if (meshes_[s].indices.empty()) continue;
        parts.push_back({std::string(names[s]), static_cast<Slot>(s), std::move(meshes_[s])});
        // A moved-from mesh has no guaranteed content, so a fresh one is put in its place and the
        // collector can be filled again.
        meshes_[s] = MeshData{};
    }
    return parts;
}

}  // namespace ss

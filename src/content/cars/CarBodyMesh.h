#pragma once

#include "content/cars/CarModel.h"

#include <glm/glm.hpp>

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace ss {

// Collects a car's triangles by material slot while the body, cabin, details and wheels are
// built, then hands them out as CarModel parts. Flat triangles get their own three vertices with
// the face normal (the faceted low-poly look); triangles too thin to have a normal are dropped,
// so every normal stays a unit vector.
class CarBodyMesh {
public:
    using Slot = CarModel::Slot;

    // Front face as MeshData says: cross(b - a, c - a) points out.
    void triangle(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Two triangles a-b-c and a-c-d.
    void quad(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // The quad turned so that its front faces `outward` (a direction, not a point).
    void quadFacing(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                    const glm::vec3& outward);
    // The quad facing `outward` in `outer` and facing the other way in `inner`: panels seen from
    // inside the car as well (pillars and roof from the driver's seat).
    void panel(Slot outer, Slot inner, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
               const glm::vec3& outward);
    // A quad given on the left side of the car (x <= 0) and its mirror image on the right.
    void mirroredQuad(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void mirroredTriangle(Slot slot, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // A triangle with its own vertex normals (smooth shading, e.g. round the tread of a tyre),
    // wound to face the way the normals point.
    void smoothTriangle(Slot slot, const std::array<glm::vec3, 3>& corners, const std::array<glm::vec3, 3>& normals);

    // A box of `size` centred on `centre`, turned by `rotation` (columns: its x, y and z axes).
    void box(Slot slot, const glm::vec3& centre, const glm::vec3& size, const glm::mat3& rotation = glm::mat3(1.0f));
    // A square bar of `thickness` from `from` to `to` (struts, hoops, stalks); its ends are left
    // open, as they meet another bar or disappear into the body.
    void beam(Slot slot, const glm::vec3& from, const glm::vec3& to, float thickness);
    // A round tube along from -> to with its far end closed by a disc of `endSlot`.
    void tube(Slot slot, Slot endSlot, const glm::vec3& from, const glm::vec3& to, float radius, int segments);
    // Beams along a polyline.
    void bar(Slot slot, std::span<const glm::vec3> points, float thickness);

    // Left-side geometry mirrored to the right: every triangle added since `mark` gets its twin.
    struct Mark {
        std::array<std::size_t, CarModel::kSlotCount> indexCounts{};
    };
    Mark mark() const;
    void mirrorSince(const Mark& mark);

    const MeshData& mesh(Slot slot) const;
    std::size_t triangleCount() const;

    // One part per slot that has triangles, named `names[slot]`.
    std::vector<CarModel::Part> takeParts(const std::array<std::string_view, CarModel::kSlotCount>& names);

    // Turned about x by `degrees`: positive lifts the front (+z) and leans the top backwards.
    static glm::mat3 pitched(float degrees);

    // Reflection in the car's centre plane (x -> -x).
    static glm::vec3 mirrored(const glm::vec3& p) { return {-p.x, p.y, p.z}; }

private:
    MeshData& meshFor(Slot slot);

    std::array<MeshData, CarModel::kSlotCount> meshes_;
};

}  // namespace ss

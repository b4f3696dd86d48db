#pragma once

#include "content/cars/CarBodyDesign.h"
#include "content/cars/CarBodyMesh.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace ss {

// The lower body of a car: a shell lofted through cross-sections from the tail to the nose, with
// the wheel arches cut out of its sides and a dark well behind each, a seat tub let into its top
// under the cabin, and flat end faces for the lamps. Each cross-section is given by its left half
// (x <= 0), from the underside up the side and across the top to the centre line; the right half
// is its mirror.
class CarBodyShell {
public:
    // Points of a half cross-section: underside edge, widest line, shoulder, then three points
    // across the top (bonnet, boot, or the tub's rim, inner wall and floor), the last on x = 0.
    enum Point : std::size_t { kUnderside, kWidest, kShoulder, kTopEdge, kTopMiddle, kStripeEdge, kCentre };
    static constexpr std::size_t kPoints = 7;
    // Half width of the Stripe band on the centre line; the cabin's roof uses the same.
    static constexpr float kStripeHalfWidth = 0.17f;
    // From the shoulder in to the tub's inner wall.
    static constexpr float kDoorThickness = 0.08f;

    struct Station {
        float z = 0.0f;
        bool tub = false;  // the top is let down into the seat tub here
        std::array<glm::vec2, kPoints> half{};

        glm::vec3 point(std::size_t k) const { return {half[k].x, half[k].y, z}; }
    };

    // Throws std::logic_error naming the body when its proportions leave no side above an arch.
    explicit CarBodyShell(const CarBodyDesign& design);

    const std::vector<Station>& stations() const { return stations_; }
    // The cross-section at `z` as the mesh has it: interpolated between the stations around it.
    Station at(float z) const;
    // Widest half width at `z`, flares included.
    float halfWidth(float z) const;
    // Underside at `z` without the arches.
    float underside(float z) const;
    // Height of the tub's floor.
    float floorHeight() const;
    // Half width of the tyres' track on the axle at `z`: from the centre line to a wheel centre.
    float trackHalf(float axleZ) const;

    void build(CarBodyMesh& mesh) const;

private:
    float shoulderBase(float z) const;
    float shoulder(float z) const;
    float crown(float z) const;
    float bottom(float z) const;
    Station station(float z, bool tub) const;
    std::vector<float> stationPositions() const;
    CarModel::Slot sideSlot(std::size_t segment, const Station& rear, const Station& front) const;
    void buildSides(CarBodyMesh& mesh) const;
    void buildUnderside(CarBodyMesh& mesh) const;
    void buildEnd(CarBodyMesh& mesh, const Station& end, bool front) const;

    CarBodyDesign design_;
    std::vector<Station> stations_;
};

}  // namespace ss

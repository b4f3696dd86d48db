#pragma once

#include "content/cars/CarBodyDesign.h"
#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarBodyShell.h"

#include <glm/glm.hpp>

#include <array>

namespace ss {

// The glasshouse on top of the lower body: windscreen, roof, rear window and the cabin sides with
// their side windows and pillars (lined inside, so the driver's view shows a roof); on an open car
// the framed windscreen. Its lower edges are the shell's shoulder line, so the two
// meet without gaps.
// Holds on to the shell it is given: build while the shell lives.
class CarBodyCabin {
public:
    // Points across the roof (or the screen's top) on the left half, edge first, centre last;
    // they line up with the shell's points from the shoulder to the centre line.
    using Ring = std::array<glm::vec3, 5>;

    CarBodyCabin(const CarBodyDesign& design, const CarBodyShell& shell);

    void build(CarBodyMesh& mesh) const;

    // The roof's cross-section at `z`, between its front and rear edges.
    Ring roofRing(float z) const;
    // Half width of the roof at its edge.
    float roofHalfWidth() const;

private:
    Ring bodyRing(float z) const;
    glm::vec3 outwardFrom(const glm::vec3& point) const;
    // Quads between two rings; segment 0 (at the edge) is a pillar, the rest `centreSlot`, and
    // the last (on the centre line) `stripeSlot`.
    void loft(CarBodyMesh& mesh, const Ring& from, const Ring& to, CarModel::Slot centreSlot,
              CarModel::Slot stripeSlot) const;
    void buildClosed(CarBodyMesh& mesh) const;
    void buildSide(CarBodyMesh& mesh) const;
    void buildOpen(CarBodyMesh& mesh) const;

    CarBodyDesign design_;
    const CarBodyShell& shell_;
};

}  // namespace ss

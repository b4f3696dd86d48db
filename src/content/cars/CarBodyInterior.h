#pragma once

#include "content/cars/CarBodyDesign.h"
#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarBodyShell.h"

#include <glm/glm.hpp>

namespace ss {

// What is seen through the windows: two seats in the tub, the dashboard under the windscreen and
// the steering wheel in front of the driver, who sits on the left; on an open car the roll hoops
// behind the seats. Also where the driver's eyes are, for the helmet camera.
// Holds on to the shell it is given: build while the shell lives.
class CarBodyInterior {
public:
    CarBodyInterior(const CarBodyDesign& design, const CarBodyShell& shell);

    void build(CarBodyMesh& mesh) const;

    glm::vec3 driverEyes() const;

private:
    // Centre of the driver's seat cushion, on the floor of the tub.
    glm::vec3 seat() const;
    float innerWall() const;  // half width of the tub between its walls
    void buildSeat(CarBodyMesh& mesh) const;
    void buildDashboard(CarBodyMesh& mesh) const;
    void buildSteeringWheel(CarBodyMesh& mesh) const;
    void buildRollHoop(CarBodyMesh& mesh) const;

    CarBodyDesign design_;
    const CarBodyShell& shell_;
};

}  // namespace ss

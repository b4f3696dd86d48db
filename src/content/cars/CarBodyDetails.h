#pragma once

#include "content/cars/CarBodyCabin.h"
#include "content/cars/CarBodyDesign.h"
#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarBodyShell.h"

#include <glm/glm.hpp>

#include <array>

namespace ss {

// The small parts that make a body read as a car: lamps on the end faces, exhaust tips, door
// mirrors, and per design a bonnet scoop, a spoiler or wing, a splitter and diffuser.
// Holds on to the shell and cabin it is given: build while they live.
class CarBodyDetails {
public:
    // Where the lamps and exhaust tips ended up, left first.
    struct Fittings {
        std::array<glm::vec3, 2> headLights{};
        std::array<glm::vec3, 2> brakeLights{};
        std::array<glm::vec3, 2> reverseLights{};
        std::array<CarModel::Emitter, 2> exhausts;
    };

    CarBodyDetails(const CarBodyDesign& design, const CarBodyShell& shell, const CarBodyCabin& cabin);

    Fittings build(CarBodyMesh& mesh) const;

private:
    void buildLamps(CarBodyMesh& mesh, Fittings& fittings) const;
    void buildExhausts(CarBodyMesh& mesh, Fittings& fittings) const;
    void buildMirror(CarBodyMesh& mesh) const;
    void buildScoop(CarBodyMesh& mesh) const;
    void buildRoofSpoiler(CarBodyMesh& mesh) const;
    void buildBootLip(CarBodyMesh& mesh, float length, float height) const;
    void buildWing(CarBodyMesh& mesh) const;
    void buildAero(CarBodyMesh& mesh) const;

    CarBodyDesign design_;
    const CarBodyShell& shell_;
    const CarBodyCabin& cabin_;
};

}  // namespace ss

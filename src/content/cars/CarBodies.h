#pragma once

#include "content/cars/CarModel.h"
#include "content/cars/CarVisuals.h"

#include <string_view>

namespace ss {

class Engine;

// A body's model and its meshes on the render device.
struct CarBody {
    CarModel model;
    CarVisuals::Meshes meshes;
};

// The bodies of the catalogue, each made on first use and kept among the engine's resources, so
// the car templates and the garage's display models draw the same meshes and a body is uploaded
// once a run, however often the garage is visited.
class CarBodies {
public:
    // Throws std::invalid_argument, naming `carName` and the body, for a body the catalogue does
    // not know.
    static const CarBody& get(Engine& engine, std::string_view body, std::string_view carName);
};

}  // namespace ss

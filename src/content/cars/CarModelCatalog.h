#pragma once

#include "content/cars/CarModel.h"

#include <span>
#include <string_view>

namespace ss {

// The game's car bodies by name, as the content file's `vehicles` lists use them, and the
// procedural model of each: "hatchback", "coupe", "roadster", "muscle", "grandtourer",
// "hypercar". Each build makes fresh meshes; build a body once and share it between its cars.
class CarModelCatalog {
public:
    static std::span<const std::string_view> knownBodies();
    static bool isKnownBody(std::string_view name);

    // Throws std::invalid_argument naming the body and the known ones when there is no such body.
    static CarModel build(std::string_view body);
};

}  // namespace ss

#pragma once

#include "data/VehicleTemplate.h"

#include <string>
#include <vector>

namespace ss {

// The computer-driven opponents: opponent i races as `opponentNames[i]` in a copy of `vehicles[i]`.
class OpponentVehicles {
public:
    std::vector<std::string> opponentNames;
    std::vector<VehicleTemplate> vehicles;
};

}  // namespace ss

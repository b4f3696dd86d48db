#pragma once

#include "data/VehicleTemplate.h"

#include <string>
#include <vector>

namespace ss {

// The computer-driven opponents: opponent i races as `opponentNames[i]` in a copy of `vehicles[i]`,
// driven by a driver of `skill[i]` and `aggression[i]` (each 0 … 1; the content file may leave
// both out, and every driver is then of kDefaultSkill and kDefaultAggression).
class OpponentVehicles {
public:
    static constexpr float kDefaultSkill = 1.0f;
    static constexpr float kDefaultAggression = 0.5f;

    std::vector<std::string> opponentNames;
    std::vector<VehicleTemplate> vehicles;
    std::vector<float> skill;
    std::vector<float> aggression;
};

}  // namespace ss

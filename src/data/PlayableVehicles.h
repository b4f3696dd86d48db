#pragma once

#include "data/EngineRef.h"
#include "data/VehicleTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

// The player's cars, the prices of the garage's services and the upgrade levels the garage
// loads. Per-car lists are indexed by car number and hold `numberOfCars` entries.
class PlayableVehicles {
public:
    std::int32_t startingCurrency = 0;
    std::int32_t paintPrice = 0;
    std::int32_t brakeColorPrice = 0;
    std::int32_t rimColorPrice = 0;
    std::int32_t glassColorPrice = 0;
    std::int32_t glowPrice = 0;
    std::int32_t upgradeSpeedPrice = 0;
    std::int32_t upgradeAccelerationPrice = 0;
    std::int32_t upgradeBrakesPrice = 0;
    std::int32_t upgradeTiresPrice = 0;
    std::int32_t upgradeSteeringPrice = 0;
    std::int32_t currentVehicleNumber = 0;
    std::int32_t numberOfCars = 0;
    std::string playerName = "Player";
    std::vector<VehicleTemplate> vehicles;
    std::vector<std::string> vehicleNames;
    std::vector<std::int32_t> price;
    // A car's paint, brake-calliper, window and rim materials and its template's glow emitter,
    // shared with the garage's display model; filled in by the garage scene (see EngineRef.h).
    std::vector<MaterialRef> carMaterial;
    std::vector<MaterialRef> brakeMaterial;
    std::vector<MaterialRef> glassMaterial;
    std::vector<MaterialRef> rimMaterial;
    std::vector<ParticleSystemRef> carGlowLight;
    std::vector<bool> carUnlocked;
    // Bought levels 0..9; the garage overwrites them from the saved progress at start-up.
    std::vector<std::int32_t> topSpeedLevel;
    std::vector<std::int32_t> torqueLevel;
    std::vector<std::int32_t> brakeTorqueLevel;
    std::vector<std::int32_t> tireTractionLevel;
    std::vector<std::int32_t> steerSensitivityLevel;
};

}  // namespace ss

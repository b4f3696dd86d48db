/*
 * Turns the stored difficulty into a row of factors and writes the resulting top speed, torque,
 * grip share, skill and aggression onto the opponents' car templates. The values are worked out
 * from the content's figures, not from what a template already holds, so seating twice with the
 * same input leaves the same result as seating once.
 */
#include "content/race/OpponentDrivers.h"

#include "ai/CarAIControl.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/CarTuning.h"
#include "data/OpponentVehicles.h"
#include "data/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "vehicle/CarController.h"

#include <array>

namespace ss {

namespace {

// Indexed by the stored difficulty, so the order of the rows has to match its numbering.
const std::array<OpponentDrivers::Level, 3> kLevels{{
    {0.88f, 0.92f, -0.3f},  // Easy
    {1.0f, 1.0f, 0.0f},     // Normal
    {1.1f, 1.06f, 0.3f},    // Hard
}};

}  // namespace

OpponentDrivers::Level OpponentDrivers::level(int difficulty) {
    return kLevels[static_cast<std::size_t>(prefs_values::knownDifficulty(difficulty))];
}

void OpponentDrivers::seat(Engine& engine, const OpponentVehicles& opponents, int difficulty) {
    const Level chosen = level(difficulty);
    for (std::size_t i = 0; i < opponents.vehicles.size(); ++i) {
        GameObject* car = CarTemplates::opponentCar(engine, static_cast<int>(i));
        CarAIControl* driver = car ? car->getComponent<CarAIControl>() : nullptr;
        CarController* controller = car ? car->getComponent<CarController>() : nullptr;
        // An opponent without a car or either component is passed over; the ones after it are
        // still seated.
        if (!driver || !controller) continue;
        const VehicleTemplate& vehicle = opponents.vehicles[i];
        controller->m_Topspeed = vehicle.m_Topspeed * chosen.pace;
        controller->m_FullTorqueOverAllWheels = CarTuning::forBody(vehicle.model).fullTorque * chosen.pace;
        driver->m_CornerGripShare = CarAIControl::kDefaultCornerGripShare * chosen.cornering;
        const float skill = i < opponents.skill.size() ? opponents.skill[i] : OpponentVehicles::kDefaultSkill;
        // On Hard a skill of 0.9 becomes 1.2 and is cut to 1; on Easy 0.2 becomes -0.1 and is
        // raised to 0.
        driver->m_Skill = math::clamp01(skill + chosen.skill);
        driver->m_Aggression = i < opponents.aggression.size() ? opponents.aggression[i]
                                                               : OpponentVehicles::kDefaultAggression;
    }
}

}  // namespace ss

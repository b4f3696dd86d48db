#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Engine;
class GameData;
class ParticleSystem;

// The car templates of the game, built once at start-up into the engine's template library: one
// per player car of the content file (`PlayableVehicles.vehicles`) and one per opponent
// (`OpponentVehicles.vehicles`), each from its body's procedural model (CarModelCatalog) and
// handling (CarTuning), with the content's top speed.
//
// A car template's root carries the rigid body and the drive model with the effects every car
// has (engine sound, brake lights, wheel meshes for speed, fence sparks) and the computer driver
// (WaypointProgressTracker, CarAIControl, RG_AIHelper; the driver comes switched off, and on a
// player's car the tracker and helper too, as the race expects); its colliders sit directly
// under the root (the race's waypoints identify a racer by the name of a collider's parent); each
// wheel collider object carries its tyre effects and skid sound. A player car also has the
// player's input, nitro (flame and the nitro button's entries), the tag "Player" (on the root and
// its colliders) and the camera rig: the chase camera on the rig and the helmet camera in the
// cabin, both tagged "MainCamera" with an audio listener. An opponent drives no dashboard.
//
// Player cars draw with the shared materials of CarMaterials ("Car Paint 3" ...), so the garage's
// colours reach them; opponents wear CarModelLivery::forOpponent(index).
class CarTemplates {
public:
    static constexpr std::string_view kSkidMarkName = "Skid Mark";  // the template every skid mark is copied from
    static constexpr std::string_view kBodyColliderName = "Body Collider";
    static constexpr std::string_view kDamageTriggerName = "Damage Trigger";
    static constexpr std::string_view kWheelColliderPrefix = "Wheel Collider ";  // + index
    static constexpr std::string_view kGearShiftName = "Gear Shift";
    static constexpr std::string_view kCameraRigName = "Camera Rig";
    static constexpr std::string_view kChaseCameraName = "Chase Camera";
    static constexpr std::string_view kHelmetCameraName = "Helmet Camera";
    static constexpr std::string_view kAiTargetName = "AI Target";

    static std::string playerCarName(int car);         // "Player Car 0"
    static std::string opponentCarName(int opponent);  // "Opponent Car 0"

    struct Built {
        std::vector<Ref<GameObject>> playerCars;    // entry for entry with PlayableVehicles.vehicles
        std::vector<Ref<GameObject>> opponentCars;  // with OpponentVehicles.vehicles
    };
    // Builds every template (and the skid-mark template). Throws std::invalid_argument naming the
    // car when its body is unknown; the content loader refuses such a file before this runs.
    static Built build(Engine& engine, const GameData& data);

    // The templates build made; null when there is none of that number.
    static GameObject* playerCar(Engine& engine, int car);
    static GameObject* opponentCar(Engine& engine, int opponent);
    // The template's neon-glow emitter, which the garage colours.
    static ParticleSystem* glowOf(const GameObject& car);
};

}  // namespace ss

#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace ss {

class GameObject;
class Scene;

// "Proving Ground": where the cars' handling is tuned and tested, and where a player can try a car
// out freely. Its grounds are ProvingGroundTrack's; the player's car (the stored "Vehicle Number",
// with its stored upgrades, which its drive model reads) stands at the start of the straight with
// the player's input on and the chase view, under a sunny sky with haze in the distance. The
// dashboard shows its read-outs; on a touch device the on-screen "Car Input" controls drive it,
// and a press of their nitro button at speed blurs the view.
//
// The car templates must have been built (CarTemplates::build) before the scene loads; without
// them the scene shows its grounds from a fixed camera.
class ProvingGroundScene {
public:
    static constexpr std::string_view kName = "Proving Ground";
    static constexpr Vec3 kSpawnPosition{0.0f, 0.02f, -40.0f};  // facing +z, along the straight
    static constexpr std::string_view kOverviewCameraName = "Overview Camera";

    static void build(Scene& scene);

    // The car the scene spawned for the player; null when it had none to spawn.
    static GameObject* playerCar(const Scene& scene);

private:
    static void buildSky(Scene& scene);
    static GameObject* spawnPlayerCar(Scene& scene);
    static void buildHud(Scene& scene, const GameObject* car);
};

}  // namespace ss

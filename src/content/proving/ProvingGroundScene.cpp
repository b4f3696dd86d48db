/*
 * Assembles the scene in a fixed order: the grounds, the sky, the player's car, then the HUD. The
 * car comes from a template chosen by the stored vehicle number and is passed on to the HUD, which
 * reads its nitro duration. Without a template the car is null, and the scene still completes with
 * a fixed camera and an empty nitro reading.
 */
#include "content/proving/ProvingGroundScene.h"

#include "content/cars/CarTemplates.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/Dashboard.h"
#include "content/kit/SceneKit.h"
#include "content/kit/UiKit.h"
#include "content/proving/ProvingGroundTrack.h"
#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefsStore.h"
#include "vehicle/CarController.h"

namespace ss {

namespace {

// Points downwards, and is close to unit length (about 1.007).
constexpr Vec3 kSunDirection{-0.45f, -0.75f, 0.5f};
constexpr float kSunIntensity = 1.1f;
constexpr float kFogStart = 250.0f;
constexpr float kFogEnd = 3000.0f;

// The stored car, or the first one when the saves name a car the content does not have.
GameObject* storedCarTemplate(Engine& engine) {
    // The default stands in when no number has been stored.
    const int stored = engine.store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber);
    if (GameObject* car = CarTemplates::playerCar(engine, stored)) return car;
    engine.log().warning("Proving Ground: no car template for the stored {} {}; driving car 0",
                         prefs_keys::vehicleNumber(), stored);
    // This may be null as well, when no templates exist; spawnPlayerCar handles that.
    return CarTemplates::playerCar(engine, 0);
}

}  // namespace

void ProvingGroundScene::build(Scene& scene) {
    ProvingGroundTrack::build(scene);
    buildSky(scene);
    const GameObject* car = spawnPlayerCar(scene);
    buildHud(scene, car);
}

void ProvingGroundScene::buildSky(Scene& scene) {
    SceneKit kit(scene);
    kit.sun(kSunDirection, kSunIntensity);
    Fog fog;
    fog.start = kFogStart;
    fog.end = kFogEnd;
    kit.environment(AmbientLight{}, fog, Sky{});
}

GameObject* ProvingGroundScene::spawnPlayerCar(Scene& scene) {
    Engine& engine = scene.engine();
    const GameObject* carTemplate = storedCarTemplate(engine);
    if (!carTemplate) {
        engine.log().error("Proving Ground: no car templates were built; showing the grounds only");
        // A camera is made here only on this path. It is renamed so that it can be found by
        // kOverviewCameraName.
        SceneKit(scene)
            .mainCamera({-30.0f, 25.0f, -90.0f}, {0.0f, 0.0f, 60.0f})
            .gameObject()
            .setName(std::string(kOverviewCameraName));
        return nullptr;
    }
    // The template itself is left untouched. The quaternion is the identity, w first, so the car
    // keeps the template's axes and faces +z.
    return &scene.instantiate(*carTemplate, kSpawnPosition, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ProvingGroundScene::buildHud(Scene& scene, const GameObject* car) {
    // Null when there is no car or the car has no controller on its root object; the dashboard
    // then gets a duration of 0.
    const CarController* controller = car ? car->getComponent<CarController>() : nullptr;
    UiKit ui(scene);
    Dashboard::build(ui, controller ? controller->nitroDuration : 0.0f);
    CarInputControls::buildOnTouchDevice(ui);
}

// Searches on each call and relies on the car template carrying the player tag, as spawning does
// not set it.
GameObject* ProvingGroundScene::playerCar(const Scene& scene) { return scene.findWithTag(SceneTags::kPlayer); }

}  // namespace ss

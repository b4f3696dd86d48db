#include "content/garage/Showroom.h"

#include "content/cars/CarBodies.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/CarVisuals.h"
#include "content/kit/SceneKit.h"
#include "data/GameData.h"
#include "garage/ShowroomCameraGuard.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/MeshBuilder.h"
#include "race/RG_RotateAround.h"

#include <cmath>

namespace ss {
namespace {

// The studio: one colour for the backdrop, the far floor and the fog, so that the floor meets
// the backdrop without a horizon line.
constexpr glm::vec3 kBackdrop{0.20f, 0.22f, 0.26f};
constexpr float kFogStart = 14.0f;
constexpr float kFogEnd = 46.0f;
constexpr float kTurntableRadius = 3.4f;
constexpr float kTurntableHeight = 0.06f;
constexpr int kLightPillars = 12;
constexpr float kLightPillarRadius = 24.0f;

std::shared_ptr<Material> unlitMaterial(const glm::vec4& colour) {
    auto material = std::make_shared<Material>();
    material->colour = colour;
    material->unlit = true;
    return material;
}

// Exhaust smoke has no place indoors; the display model keeps its neon glow only.
void quietExhausts(GameObject& model) {
    for (ParticleSystem* emitter : model.getComponentsInChildren<ParticleSystem>(true)) {
        if (emitter->gameObject().name() == CarVisuals::kExhaustName) emitter->gameObject().setActive(false);
    }
}

}  // namespace

std::string Showroom::modelName(int car) { return "sceneCarModel" + std::to_string(car); }

std::string Showroom::glowName(int car) { return "sceneCarGlowLight" + std::to_string(car); }

Showroom::Built Showroom::build(Scene& scene, const GameData& data) {
    buildStudio(scene);
    GameObject& turntable = buildTurntable(scene);
    Built built;
    buildDisplayModels(scene, data, turntable, built);
    built.camera = buildCamera(scene);
    return built;
}

void Showroom::buildStudio(Scene& scene) {
    SceneKit kit(scene);
    AmbientLight ambient;
    ambient.skyColour = {0.80f, 0.83f, 0.90f};
    ambient.groundColour = {0.30f, 0.29f, 0.28f};
    ambient.intensity = 0.75f;
    Fog fog;
    fog.mode = FogMode::Linear;
    fog.colour = kBackdrop;
    fog.start = kFogStart;
    fog.end = kFogEnd;
    Sky sky;
    // The sky is what the paint reflects: bright overhead like a studio's light ceiling, the
    // backdrop's colour at the horizon.
    sky.zenithColour = {0.72f, 0.75f, 0.82f};
    sky.horizonColour = kBackdrop;
    sky.groundColour = kBackdrop;
    sky.sunDiscSize = 0.0f;
    sky.sunGlow = 0.0f;
    kit.environment(ambient, fog, sky);
    // The key light: high, a little in front of the car and to its left, warm white.
    kit.sun({0.35f, -0.85f, -0.45f}, 1.2f, {1.0f, 0.97f, 0.92f});

    std::shared_ptr<Material> floor = SceneKit::material({0.26f, 0.27f, 0.30f, 1.0f}, 0.55f, 0.25f);
    kit.meshObject("Studio Floor", MeshBuilder::plane({160.0f, 160.0f}), floor);
    // Soft-box pillars round the studio, faint in the haze: something for the eye as the camera turns.
    const std::shared_ptr<Mesh> pillar = kit.mesh(MeshBuilder::box({0.5f, 7.0f, 0.5f}));
    const std::shared_ptr<Material> glow = unlitMaterial({0.93f, 0.94f, 0.97f, 1.0f});
    for (int i = 0; i < kLightPillars; ++i) {
        const float angle = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(kLightPillars);
        const Vec3 at{kLightPillarRadius * std::cos(angle), 3.5f, kLightPillarRadius * std::sin(angle)};
        GameObject& light = kit.meshObject("Light Pillar " + std::to_string(i), pillar, glow, at);
        light.getComponent<MeshRenderer>()->castShadows = false;
    }
}

GameObject& Showroom::buildTurntable(Scene& scene) {
    SceneKit kit(scene);
    GameObject& turntable = kit.meshObject(
        std::string(kTurntableName), MeshBuilder::cylinder(kTurntableRadius, kTurntableHeight, 64),
        SceneKit::material({0.12f, 0.12f, 0.14f, 1.0f}, 0.8f, 0.45f), {0.0f, kTurntableHeight * 0.5f, 0.0f});
    // A lit rim round the turntable in the game's accent colour.
    GameObject& rim = kit.meshObject("Turntable Rim",
                                     MeshBuilder::cylinder(kTurntableRadius + 0.08f, kTurntableHeight * 0.6f, 64),
                                     unlitMaterial({0.99f, 0.56f, 0.17f, 1.0f}), {0.0f, kTurntableHeight * 0.3f, 0.0f});
    rim.getComponent<MeshRenderer>()->castShadows = false;
    return turntable;
}

void Showroom::buildDisplayModels(Scene& scene, const GameData& data, GameObject& turntable, Built& built) {
    Engine& engine = scene.engine();
    CarMaterials materials(engine.resources());
    const PlayableVehicles& cars = data.playableVehicles;
    for (std::size_t i = 0; i < cars.vehicles.size(); ++i) {
        const int car = static_cast<int>(i);
        const CarBody& body = CarBodies::get(engine, cars.vehicles[i].model, modelName(car));
        const CarMaterials::Colours colours = materials.playerCar(car);

        // The models stand on the turntable's top; the turntable itself is centred on its height.
        GameObject& model = scene.createObject(modelName(car), &turntable.transform());
        model.transform().setLocalPosition({0.0f, kTurntableHeight * 0.5f, 0.0f});
        const CarVisuals::Parts parts =
            CarVisuals::build(scene, model.transform(), body.model, body.meshes, materials, colours);
        parts.glow->gameObject().setName(glowName(car));
        quietExhausts(model);
        model.setActive(false);

        built.models.emplace_back(model);
        built.glows.emplace_back(parts.glow);
        built.paint.push_back(colours.paint);
        built.brake.push_back(colours.calliper);
        built.rim.push_back(colours.rim);
        built.glass.push_back(colours.glass);
        const GameObject* carTemplate = CarTemplates::playerCar(engine, car);
        built.templateGlows.emplace_back(carTemplate ? CarTemplates::glowOf(*carTemplate) : nullptr);
    }
}

Ref<RG_RotateAround> Showroom::buildCamera(Scene& scene) {
    SceneKit kit(scene);
    GameObject& target = scene.createObject(std::string(kCameraTargetName));
    target.transform().setPosition(kCameraTarget);
    const Quat start = math::euler(kCameraPitch, kCameraYaw, 0.0f);
    Camera& camera = kit.mainCamera(kCameraTarget + start * Vec3(0.0f, 0.0f, -kCameraDistance), kCameraTarget, 50.0f);
    GameObject& object = camera.gameObject();
    object.transform().setRotation(start);

    RG_RotateAround& orbit = object.addComponent<RG_RotateAround>();
    orbit.target = target;
    orbit.distance = kCameraDistance;
    orbit.distanceMin = 4.5f;
    orbit.distanceMax = 11.0f;
    orbit.yMinLimit = 2.0f;  // never under the floor
    orbit.yMaxLimit = 38.0f;
    orbit.rotationSpeed = kAutoTurnSpeed;
    object.addComponent<ShowroomCameraGuard>().orbit = orbit;
    return orbit;
}

}  // namespace ss

#include "content/cars/CarVisuals.h"

#include "content/kit/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/RenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

#include <string>

namespace ss {

namespace {

using Slot = CarModel::Slot;

constexpr float kRimBlurRadiusShare = 0.8f;  // of the wheel radius: inside the tyre's sidewall
constexpr float kRimBlurWidthShare = 0.75f;  // of the wheel width
constexpr int kRimBlurSegments = 16;

// A disc round the axle (x) that stands for the spokes once they turn too fast to see.
MeshData rimBlurDisc(const CarModel& model) {
    const MeshData upright = MeshBuilder::cylinder(model.wheelRadius * kRimBlurRadiusShare,
                                                   model.wheelWidth * kRimBlurWidthShare, kRimBlurSegments);
    MeshData disc;
    // Its axis along z: the blurred rim turns about its own z axis, and the object lays that along the axle.
    disc.append(upright, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    return disc;
}

constexpr int kTyreDrumSegments = 10;

// Beyond this many metres from the camera a car is drawn without its cabin, bright metal, wheels
// and brakes (its tyres as plain drums): about 60 pixels long in a 720-pixel-high view, where
// they no longer show but still cost their vertex work each frame.
constexpr float kDetailDistance = 40.0f;

// A plain tyre round the wheel centre, its axle along x.
MeshData tyreDrum(const CarModel& model) {
    MeshData drum;
    drum.append(MeshBuilder::cylinder(model.wheelRadius, model.wheelWidth, kTyreDrumSegments),
                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    return drum;
}

// The painted shell and a drum for each tyre at rest: all that shapes the car's shadow, in half
// the triangles of shell, trim and tyres. Glass stays out (it would darken the cabin) and the
// small parts would not show in a shadow map.
MeshData shadowSilhouette(const CarModel& model) {
    MeshData silhouette;
    for (const CarModel::Part& part : model.parts) {
        if (part.slot == Slot::Paint) silhouette.append(part.mesh, glm::mat4(1.0f));
    }
    const MeshData drum = tyreDrum(model);
    for (const CarModel::Wheel& wheel : model.wheels)
        silhouette.append(drum, glm::translate(glm::mat4(1.0f), wheel.position));
    return silhouette;
}

// How far a body part shows: the shell, stripe, glass, trim and lamps from any distance.
float bodyPartReach(Slot slot) {
    return slot == Slot::Chrome || slot == Slot::Interior ? kDetailDistance : std::numeric_limits<float>::infinity();
}

// Everything of a car is seen only, within its distance range from the camera: the car's one
// shadow caster throws its shadow.
GameObject& seenObject(SceneKit& kit, std::string name, const std::shared_ptr<Mesh>& mesh,
                       std::shared_ptr<Material> material, Transform& parent, float visibleFrom, float visibleTo) {
    GameObject& object = kit.meshObject(std::move(name), mesh, std::move(material), Vec3(0.0f), &parent);
    MeshRenderer& renderer = *object.getComponent<MeshRenderer>();
    renderer.castShadows = false;
    renderer.visibleFrom = visibleFrom;
    renderer.visibleTo = visibleTo;
    return object;
}

GameObject& partObject(SceneKit& kit, const CarModel::Part& part, const std::shared_ptr<Mesh>& mesh,
                       std::shared_ptr<Material> material, Transform& parent, float reach) {
    return seenObject(kit, part.name, mesh, std::move(material), parent, 0.0f, reach);
}

// How one of the car's emitters looks and moves; everything else keeps ParticleSystem's defaults.
struct EmitterLook {
    ParticleSystem::Shape shape = ParticleSystem::Shape::Cone;
    float shapeRadius = 0.03f;
    float shapeAngle = 10.0f;
    glm::vec4 colour{1.0f};
    glm::vec4 colourAtDeath{1.0f, 1.0f, 1.0f, 0.0f};  // every emitter here fades out
    ParticleRange size;
    float sizeAtDeath = 1.0f;
    ParticleRange speed;
    ParticleRange lifetime;
    float rate = 0.0f;
    float gravity = 0.0f;
    ParticleSystem::SimulationSpace space = ParticleSystem::SimulationSpace::World;
    ParticleBlend blend = ParticleBlend::Alpha;
    bool playOnAwake = true;
    std::size_t maxParticles = 64;
};

// A soft haze of the glow's colour on the road round the car; black (the unbought glow) adds
// nothing. The puffs are wider than the car, so the haze shows past its sides and ends rather
// than only under it, where the body and the road hide it.
const EmitterLook kGlow{.shape = ParticleSystem::Shape::Sphere,
                        .colour = {0.0f, 0.0f, 0.0f, CarVisuals::kGlowOpacity},
                        .size = {3.4f, 4.6f},
                        .sizeAtDeath = 1.3f,
                        .speed = {0.05f, 0.2f},
                        .lifetime = {0.6f, 0.9f},
                        .rate = 45.0f,
                        .space = ParticleSystem::SimulationSpace::Local,
                        .blend = ParticleBlend::Additive};
// Puffs at a slipping tyre's contact patch, only when the wheel emits them; they rise and spread.
const EmitterLook kTyreSmoke{.shape = ParticleSystem::Shape::Sphere,
                             .shapeRadius = 0.15f,
                             .colour = {0.86f, 0.86f, 0.88f, 0.35f},
                             .size = {0.7f, 1.2f},
                             .sizeAtDeath = 3.0f,
                             .speed = {0.2f, 0.7f},
                             .lifetime = {1.5f, 2.5f},
                             .gravity = -0.02f,
                             .playOnAwake = false,
                             .maxParticles = 400};
const EmitterLook kExhaust{.colour = {0.45f, 0.45f, 0.47f, 0.16f},
                           .size = {0.12f, 0.25f},
                           .sizeAtDeath = 4.0f,
                           .speed = {0.6f, 1.2f},
                           .lifetime = {0.6f, 1.0f},
                           .rate = 14.0f,
                           .maxParticles = 32};
// Blue at the tip, orange as it dies: short and fast, riding with the car.
const EmitterLook kFlame{.shapeAngle = 5.0f,
                         .colour = {0.45f, 0.6f, 1.0f, 0.9f},
                         .colourAtDeath = {1.0f, 0.55f, 0.15f, 0.0f},
                         .size = {0.22f, 0.34f},
                         .sizeAtDeath = 0.5f,
                         .speed = {6.0f, 9.0f},
                         .lifetime = {0.08f, 0.14f},
                         .rate = 180.0f,
                         .space = ParticleSystem::SimulationSpace::Local,
                         .blend = ParticleBlend::Additive,
                         .maxParticles = 48};
const EmitterLook kSparks{.shape = ParticleSystem::Shape::Sphere,
                          .shapeRadius = 0.3f,
                          .colour = {1.0f, 0.75f, 0.3f, 1.0f},
                          .colourAtDeath = {1.0f, 0.3f, 0.05f, 0.0f},
                          .size = {0.05f, 0.1f},
                          .speed = {3.0f, 7.0f},
                          .lifetime = {0.3f, 0.6f},
                          .rate = 140.0f,
                          .gravity = 1.0f,
                          .blend = ParticleBlend::Additive,
                          .maxParticles = 128};

ParticleSystem& emitter(Scene& scene, std::string_view name, Transform& parent, const Vec3& localPosition,
                        const EmitterLook& look) {
    GameObject& object = scene.createObject(std::string(name), &parent);
    object.transform().setLocalPosition(localPosition);
    ParticleSystem& system = object.addComponent<ParticleSystem>();
    system.shape = look.shape;
    system.shapeRadius = look.shapeRadius;
    system.shapeAngle = look.shapeAngle;
    system.startColour = look.colour;
    system.colourAtDeath = look.colourAtDeath;
    system.startSize = look.size;
    system.sizeAtDeath = look.sizeAtDeath;
    system.startSpeed = look.speed;
    system.startLifetime = look.lifetime;
    system.emissionRate = look.rate;
    system.gravityModifier = look.gravity;
    system.simulationSpace = look.space;
    system.blend = look.blend;
    system.playOnAwake = look.playOnAwake;
    system.maxParticles = look.maxParticles;
    return system;
}

}  // namespace

CarVisuals::Meshes CarVisuals::upload(RenderDevice& device, const CarModel& model) {
    Meshes meshes;
    for (const CarModel::Part& part : model.parts) meshes.parts.push_back(device.createMesh(part.mesh));
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        for (const CarModel::Part& part : model.wheels[i].spinning)
            meshes.spinning[i].push_back(device.createMesh(part.mesh));
        for (const CarModel::Part& part : model.wheels[i].fixed)
            meshes.fixed[i].push_back(device.createMesh(part.mesh));
    }
    meshes.rimBlur = device.createMesh(rimBlurDisc(model));
    meshes.shadowCaster = device.createMesh(shadowSilhouette(model));
    meshes.farTyre = device.createMesh(tyreDrum(model));
    return meshes;
}

CarVisuals::Parts CarVisuals::build(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                                    const CarMaterials& materials, const CarMaterials::Colours& colours) {
    Parts parts;
    buildBody(scene, root, model, meshes, materials, colours, parts);
    buildWheels(scene, root, model, meshes, materials, colours, parts);
    buildEmitters(scene, root, model, parts);
    return parts;
}

void CarVisuals::buildBody(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                           const CarMaterials& materials, const CarMaterials::Colours& colours, Parts& parts) {
    SceneKit kit(scene);
    parts.body = &scene.createObject(std::string(kBodyName), &root);
    parts.brakeLights = &scene.createObject(std::string(kBrakeLightsName), &root);
    parts.reverseLights = &scene.createObject(std::string(kReverseLightsName), &root);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const CarModel::Part& part = model.parts[i];
        Transform* parent = &parts.body->transform();
        if (part.slot == Slot::BrakeLight) parent = &parts.brakeLights->transform();
        if (part.slot == Slot::ReverseLight) parent = &parts.reverseLights->transform();
        partObject(kit, part, meshes.parts[i], materials.forSlot(colours, part.slot), *parent,
                   bodyPartReach(part.slot));
    }
    GameObject& caster = kit.meshObject(std::string(kShadowCasterName), meshes.shadowCaster,
                                        materials.forSlot(colours, Slot::Paint), Vec3(0.0f), &parts.body->transform());
    caster.getComponent<MeshRenderer>()->shadowsOnly = true;
    parts.brakeLights->setActive(false);
    parts.reverseLights->setActive(false);
}

void CarVisuals::buildWheels(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                             const CarMaterials& materials, const CarMaterials::Colours& colours, Parts& parts) {
    SceneKit kit(scene);
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        const CarModel::Wheel& wheel = model.wheels[i];
        GameObject& spinning = scene.createObject(std::string(kWheelNamePrefix) + std::to_string(i), &root);
        spinning.transform().setLocalPosition(wheel.position);
        for (std::size_t p = 0; p < wheel.spinning.size(); ++p) {
            const CarModel::Part& part = wheel.spinning[p];
            GameObject& object = partObject(kit, part, meshes.spinning[i][p], materials.forSlot(colours, part.slot),
                                            spinning.transform(), kDetailDistance);
            if (part.slot == Slot::Rim) parts.rims[i] = &object;
        }
        // Measured from the wheel centre, as the wheel's own parts, so one gives way to the other.
        seenObject(kit, std::string(kFarTyreName), meshes.farTyre, materials.forSlot(colours, Slot::Tyre),
                   spinning.transform(), kDetailDistance, std::numeric_limits<float>::infinity());
        GameObject& blur = seenObject(kit, std::string(kRimBlurName), meshes.rimBlur, colours.rim, spinning.transform(),
                                      0.0f, kDetailDistance);
        blur.transform().setLocalRotation(math::angleAxis(90.0f, math::kUp));
        blur.setActive(false);
        parts.rimBlurs[i] = &blur;
        parts.wheels[i] = &spinning;

        GameObject& calliper = scene.createObject(std::string(kCalliperNamePrefix) + std::to_string(i), &root);
        calliper.transform().setLocalPosition(wheel.position);
        for (std::size_t p = 0; p < wheel.fixed.size(); ++p) {
            const CarModel::Part& part = wheel.fixed[p];
            partObject(kit, part, meshes.fixed[i][p], materials.forSlot(colours, part.slot), calliper.transform(),
                       kDetailDistance);
        }
        parts.callipers[i] = &calliper;
    }
}

void CarVisuals::buildEmitters(Scene& scene, Transform& root, const CarModel& model, Parts& parts) {
    // The tyre smoke comes first: a wheel that is not told its emitter takes the car's first one.
    parts.tyreSmoke = &emitter(scene, kTyreSmokeName, root, Vec3(0.0f), kTyreSmoke);
    parts.glow = &emitter(scene, kGlowName, root, model.glowPosition, kGlow);
    parts.glow->shapeRadius = 0.35f * std::min(model.glowArea.x, model.glowArea.y);

    parts.nitroFlame = &scene.createObject(std::string(kNitroFlameName), &root);
    for (const CarModel::Emitter& tip : model.exhausts) {
        emitter(scene, kExhaustName, root, tip.position, kExhaust).transform().setForward(tip.direction);
        emitter(scene, kFlameJetName, parts.nitroFlame->transform(), tip.position, kFlame)
            .transform()
            .setForward(tip.direction);
    }
    parts.nitroFlame->setActive(false);

    const float frontEnd = model.colliderCentre.z + 0.5f * model.colliderSize.z;
    parts.sparks = &emitter(scene, kSparksName, root, {0.0f, model.colliderCentre.y, frontEnd}, kSparks).gameObject();
    parts.sparks->setActive(false);
}

}  // namespace ss

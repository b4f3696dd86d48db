/*
 * Turns a car model into scene objects in two steps: upload creates the meshes on the device, and
 * build hangs objects that use them under a root, as body and lamps, then wheels, then particle
 * emitters. Meshes are matched to the model's parts by position in their lists, so both steps need
 * the same model. The returned Parts hold pointers to objects the scene created, through which a
 * caller can switch lamps, blurred rims, flame and sparks, all of which start inactive.
 */
#include "content/CarVisuals.h"

#include "content/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/RenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace ss {

namespace {

using Slot = CarModel::Slot;

constexpr float kRimBlurRadiusShare = 0.8f;  // of the wheel radius: inside the tyre's sidewall
constexpr float kRimBlurWidthShare = 0.75f;  // of the wheel width
constexpr int kRimBlurSegments = 16;

// A disc round the axle (x) that stands for the spokes once they turn too fast to see.
MeshData rimBlurDisc(const CarModel& model) {
    // A wheel of radius 0.35 and width 0.2 gives a disc of radius 0.28 and width 0.15. The quarter
    // turn about x below takes the cylinder's y axis to z.
    const MeshData upright =
        MeshBuilder::cylinder(model.wheelRadius * kRimBlurRadiusShare, model.wheelWidth * kRimBlurWidthShare, kRimBlurSegments);
    MeshData disc;
    // Its axis along z: the blurred rim turns about its own z axis, and the object lays that along the axle.
    disc.append(upright, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    return disc;
}

// The object sits at its parent's origin, so the vertices of a part must already be laid out in
// the parent's space.
GameObject& partObject(SceneKit& kit, const CarModel::Part& part, const std::shared_ptr<Mesh>& mesh,
                       std::shared_ptr<Material> material, Transform& parent) {
    return kit.meshObject(part.name, mesh, std::move(material), Vec3(0.0f), &parent);
}

// Whatever the configure functions below do not set keeps the particle system's own default.
ParticleSystem& emitter(Scene& scene, std::string_view name, Transform& parent, const Vec3& localPosition) {
    GameObject& object = scene.createObject(std::string(name), &parent);
    object.transform().setLocalPosition(localPosition);
    return object.addComponent<ParticleSystem>();
}

// A soft haze of the glow's colour on the road under the car; black (the unbought glow) adds nothing.
void configureGlow(ParticleSystem& glow, const CarModel& model) {
    glow.shape = ParticleSystem::Shape::Sphere;
    // Based on the shorter side, so the sphere is no wider than the glow area: an area of 2 by 4
    // gives a radius of 0.7.
    glow.shapeRadius = 0.35f * std::min(model.glowArea.x, model.glowArea.y);
    glow.startColour = {0.0f, 0.0f, 0.0f, CarVisuals::kGlowOpacity};
    glow.startSize = {1.6f, 2.4f};
    glow.startSpeed = {0.05f, 0.2f};
    glow.startLifetime = {0.6f, 0.9f};
    glow.emissionRate = 45.0f;
    glow.colourAtDeath = {1.0f, 1.0f, 1.0f, 0.0f};
    glow.sizeAtDeath = 1.3f;
    glow.blend = ParticleBlend::Additive;
    // The cap leaves room above the steady state, 45 a second living at most 0.9 s, or about 41
    // alive. Raise it along with the rate or the lifetime; the same sum holds for the exhaust,
    // flame and sparks.
    glow.maxParticles = 64;
}

void configureTyreSmoke(ParticleSystem& smoke) {
    smoke.shape = ParticleSystem::Shape::Sphere;
    smoke.shapeRadius = 0.15f;
    smoke.startColour = {0.86f, 0.86f, 0.88f, 0.35f};
    smoke.startSize = {0.7f, 1.2f};
    smoke.startSpeed = {0.2f, 0.7f};
    smoke.startLifetime = {1.5f, 2.5f};
    // Nothing comes out by itself: with no rate and no play on awake, the smoke waits for whoever
    // drives the emitter.
    smoke.emissionRate = 0.0f;
    smoke.gravityModifier = -0.02f;  // rises slowly
    // In world space the puffs stay where they were made while the car drives on; in the car's
    // space they would be dragged along.
    smoke.simulationSpace = ParticleSystem::SimulationSpace::World;
    smoke.playOnAwake = false;
    smoke.colourAtDeath = {1.0f, 1.0f, 1.0f, 0.0f};
    smoke.sizeAtDeath = 3.0f;
    smoke.maxParticles = 400;
}

void configureExhaust(ParticleSystem& smoke) {
    smoke.shapeAngle = 10.0f;
    smoke.shapeRadius = 0.03f;
    smoke.startColour = {0.45f, 0.45f, 0.47f, 0.16f};
    smoke.startSize = {0.12f, 0.25f};
    smoke.startSpeed = {0.6f, 1.2f};
    smoke.startLifetime = {0.6f, 1.0f};
    smoke.emissionRate = 14.0f;
    smoke.simulationSpace = ParticleSystem::SimulationSpace::World;
    smoke.colourAtDeath = {1.0f, 1.0f, 1.0f, 0.0f};
    smoke.sizeAtDeath = 4.0f;
    smoke.maxParticles = 32;
}

void configureFlame(ParticleSystem& flame) {
    flame.shapeAngle = 5.0f;
    flame.shapeRadius = 0.03f;
    flame.startColour = {0.45f, 0.6f, 1.0f, 0.9f};
    flame.startSize = {0.22f, 0.34f};
    // Speed times lifetime sets the length of the jet, from about 0.5 (6 × 0.08) to about 1.3 (9 ×
    // 0.14).
    flame.startSpeed = {6.0f, 9.0f};
    flame.startLifetime = {0.08f, 0.14f};
    flame.emissionRate = 180.0f;
    flame.colourAtDeath = {1.0f, 0.55f, 0.15f, 0.0f};
    flame.sizeAtDeath = 0.5f;
    flame.blend = ParticleBlend::Additive;
    flame.maxParticles = 48;
}

void configureSparks(ParticleSystem& sparks) {
    sparks.shape = ParticleSystem::Shape::Sphere;
    sparks.shapeRadius = 0.3f;
    sparks.startColour = {1.0f, 0.75f, 0.3f, 1.0f};
    sparks.startSize = {0.05f, 0.1f};
    sparks.startSpeed = {3.0f, 7.0f};
    sparks.startLifetime = {0.3f, 0.6f};
    // The rate is constant, so sparks fly for as long as the object is active; buildEmitters
    // therefore leaves it inactive.
    sparks.emissionRate = 140.0f;
    sparks.gravityModifier = 1.0f;
    sparks.simulationSpace = ParticleSystem::SimulationSpace::World;
    sparks.colourAtDeath = {1.0f, 0.3f, 0.05f, 0.0f};
    sparks.blend = ParticleBlend::Additive;
    sparks.maxParticles = 128;
}

}  // namespace

// Keeps the order of the model's lists, which is how buildBody and buildWheels find the mesh of a
// part. The result depends on neither a scene nor colours, so it can serve several builds of the
// same model.
CarVisuals::Meshes CarVisuals::upload(RenderDevice& device, const CarModel& model) {
    Meshes meshes;
    for (const CarModel::Part& part : model.parts) meshes.parts.push_back(device.createMesh(part.mesh));
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        for (const CarModel::Part& part : model.wheels[i].spinning) meshes.spinning[i].push_back(device.createMesh(part.mesh));
        for (const CarModel::Part& part : model.wheels[i].fixed) meshes.fixed[i].push_back(device.createMesh(part.mesh));
    }
    // One disc serves every wheel, sized from the model's common wheel radius and width.
    meshes.rimBlur = device.createMesh(rimBlurDisc(model));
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

void CarVisuals::buildBody(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes, const CarMaterials& materials,
                           const CarMaterials::Colours& colours, Parts& parts) {
    SceneKit kit(scene);
    // The lamps get groups of their own beside the body, so that one setActive call switches all
    // brake or all reverse lights.
    parts.body = &scene.createObject(std::string(kBodyName), &root);
    parts.brakeLights = &scene.createObject(std::string(kBrakeLightsName), &root);
    parts.reverseLights = &scene.createObject(std::string(kReverseLightsName), &root);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const CarModel::Part& part = model.parts[i];
        // Parts go to the body unless their slot names one of the two lamp groups.
        Transform* parent = &parts.body->transform();
        if (part.slot == Slot::BrakeLight) parent = &parts.brakeLights->transform();
        if (part.slot == Slot::ReverseLight) parent = &parts.reverseLights->transform();
        GameObject& object = partObject(kit, part, meshes.parts[i], materials.forSlot(colours, part.slot), *parent);
        // Glass and lamps would throw the cabin and the lenses into shadow.
        if (part.slot == Slot::Glass || part.slot == Slot::BrakeLight || part.slot == Slot::ReverseLight) {
            object.getComponent<MeshRenderer>()->castShadows = false;
        }
    }
    // A new car starts with both groups off; their lamp meshes are shown only while the group is
    // active.
    parts.brakeLights->setActive(false);
    parts.reverseLights->setActive(false);
}

void CarVisuals::buildWheels(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                             const CarMaterials& materials, const CarMaterials::Colours& colours, Parts& parts) {
    SceneKit kit(scene);
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        const CarModel::Wheel& wheel = model.wheels[i];
        // The object stands at the wheel's centre, so turning it spins the parts below it about
        // the axle. The number in its name is the wheel's index in the model and in the Parts
        // arrays.
        GameObject& spinning = scene.createObject(std::string(kWheelNamePrefix) + std::to_string(i), &root);
        spinning.transform().setLocalPosition(wheel.position);
        for (std::size_t p = 0; p < wheel.spinning.size(); ++p) {
            const CarModel::Part& part = wheel.spinning[p];
            GameObject& object = partObject(kit, part, meshes.spinning[i][p], materials.forSlot(colours, part.slot), spinning.transform());
            // Kept so that the rim can be swapped for the blurred disc; if a wheel has several rim
            // parts, the last one is remembered.
            if (part.slot == Slot::Rim) parts.rims[i] = &object;
        }
        GameObject& blur = kit.meshObject(std::string(kRimBlurName), meshes.rimBlur, colours.rim, Vec3(0.0f), &spinning.transform());
        // The quarter turn about the up axis lays the disc's z axis along the axle, x. A later
        // spin of the disc has to be combined with this rotation, not replace it.
        blur.transform().setLocalRotation(math::angleAxis(90.0f, math::kUp));
        blur.setActive(false);
        parts.rimBlurs[i] = &blur;
        parts.wheels[i] = &spinning;

        // The fixed parts hang on the root rather than on the spinning object, or they would turn
        // with the wheel. The position is only copied, so code that moves the wheel, for steering
        // or suspension, has to move this object too.
        GameObject& calliper = scene.createObject(std::string(kCalliperNamePrefix) + std::to_string(i), &root);
        calliper.transform().setLocalPosition(wheel.position);
        for (std::size_t p = 0; p < wheel.fixed.size(); ++p) {
            const CarModel::Part& part = wheel.fixed[p];
            partObject(kit, part, meshes.fixed[i][p], materials.forSlot(colours, part.slot), calliper.transform());
        }
        parts.callipers[i] = &calliper;
    }
}

void CarVisuals::buildEmitters(Scene& scene, Transform& root, const CarModel& model, Parts& parts) {
    // The tyre smoke comes first: a wheel that is not told its emitter takes the car's first one.
    parts.tyreSmoke = &emitter(scene, kTyreSmokeName, root, Vec3(0.0f));
    configureTyreSmoke(*parts.tyreSmoke);

    parts.glow = &emitter(scene, kGlowName, root, model.glowPosition);
    configureGlow(*parts.glow, model);

    // All the jets share this parent, so a car with several exhausts lights and stops them
    // together.
    parts.nitroFlame = &scene.createObject(std::string(kNitroFlameName), &root);
    for (const CarModel::Emitter& tip : model.exhausts) {
        ParticleSystem& smoke = emitter(scene, kExhaustName, root, tip.position);
        // Smoke and flame share the tip's position and direction, but the smoke hangs on the root
        // and so keeps going while the flame's parent is inactive.
        smoke.transform().setForward(tip.direction);
        configureExhaust(smoke);
        ParticleSystem& flame = emitter(scene, kFlameJetName, parts.nitroFlame->transform(), tip.position);
        flame.transform().setForward(tip.direction);
        configureFlame(flame);
    }
    parts.nitroFlame->setActive(false);

    // The front face of the collider: a centre at 0.1 with a length of 4.2 puts it at 2.2. The
    // sparks sit there in the middle of the car's width, at the height of the collider's centre.
    const float frontEnd = model.colliderCentre.z + 0.5f * model.colliderSize.z;
    ParticleSystem& sparks = emitter(scene, kSparksName, root, {0.0f, model.colliderCentre.y, frontEnd});
    configureSparks(sparks);
    parts.sparks = &sparks.gameObject();
    parts.sparks->setActive(false);
}

}  // namespace ss

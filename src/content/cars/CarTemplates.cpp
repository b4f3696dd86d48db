/*
 * Builds one template car in the engine's template scene for each vehicle in the game data, the
 * player's and the opponents', plus one skid mark they share. A CarSpec says what a car is made
 * of, and buildCar adds its components in steps, passing along an Assembly in which earlier steps
 * leave what later ones link to: visuals first, then wheels, then the controller, then effects,
 * computer driver and cameras. That order matters, because the links are copied at the moment a
 * step runs. The cars are found again by name, through the same functions that named them.
 */
#include "content/cars/CarTemplates.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointProgressTracker.h"
#include "content/cars/CarBodies.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarModelLivery.h"
#include "content/cars/CarTuning.h"
#include "content/cars/CarVisuals.h"
#include "data/GameData.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RadialBlurEffect.h"
#include "platform/render/TrailRenderer.h"
#include "vehicle/CameraShaker.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/Mudguard.h"
#include "vehicle/RG_CarCamera.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/Suspension.h"
#include "vehicle/WheelEffects.h"
#include "vehicle/brakeLights.h"
#include "vehicle/damageSpark.h"
#include "vehicle/nitroBlurEfect.h"
#include "vehicle/tireMeshEnabler.h"

#include <array>
#include <string>

namespace ss {

namespace {

using math::kPi;

// The tyres: grip peaks at 20 % slip and, once the tyre slides, falls to 85 % of the peak, so a
// locked wheel still brakes hard; sideways the grip holds up to about 11 degrees of slip.
WheelFrictionCurve forwardCurve(float grip) { return {0.2f, 1.0f, 0.8f, 0.85f, grip}; }
// 0.2 is the tangent of about 11.3 degrees, which is the slip angle named above.
WheelFrictionCurve sidewaysCurve(float grip) { return {0.2f, 1.0f, 0.5f, 0.8f, grip}; }
// The rear tyres hold a little more sideways than the front, so a car pushing too hard ploughs
// on rather than spins, also with the rear tyres busy driving.
constexpr float kRearSidewaysGrip = 1.15f;
constexpr float kWheelMass = 20.0f;
constexpr float kBodyFriction = 0.3f;          // the body scraping along a wall
constexpr float kDamageTriggerMargin = 0.15f;  // metres the spark trigger reaches past the body

// The chase view: behind and above the car, looking at a point over its roof line.
constexpr float kChaseDistanceMargin = 3.8f;  // metres behind the tail
constexpr float kChaseRigHeight = 1.9f;       // above the car's origin, the rig that looks at it
constexpr float kChaseRotationDamping = 3.0f;
constexpr float kChaseHeightDamping = 2.0f;
constexpr float kChaseZoomRatio = 8.0f;  // 60 m/s widens the view by about 10 degrees
constexpr float kChaseFieldOfView = 60.0f;
constexpr float kLeastViewAspect = 4.0f / 3.0f;
constexpr float kPivotOffset = 0.7f;
constexpr float kMinPivotMoveSpeed = 1.5f;
constexpr float kMaxPivotMoveSpeed = 6.0f;
constexpr float kHelmetFieldOfView = 68.0f;
constexpr float kHelmetNearClip = 0.05f;
constexpr std::size_t kInteriorSlots = 3;  // slot 2 takes the scene's player arrow

// The computer driver and its helper.
constexpr float kTargetLookAheadFactor = 0.2f;
constexpr float kDriverAccelSensitivity = 0.1f;
constexpr float kDriverSteerSensitivity = 0.03f;
constexpr float kHelperForwardRay = 20.0f;
constexpr float kHelperSideRay = 4.0f;
// Degrees to either side: the left ray takes it negated, the right ray as it stands.
constexpr float kHelperDiagonalYaw = 35.0f;
constexpr float kHelperTurnRate = 120.0f;
constexpr float kHelperResetAfter = 20.0f;
constexpr float kHelperStuckReset = 3.0f;

constexpr float kSkidMarkWidth = 0.22f;
constexpr float kSkidMarkFade = 10.0f;

// What one template is made of.
struct CarSpec {
    // Also the key by which playerCar() and opponentCar() find the template later.
    std::string name;
    // Body and tuning are borrowed, not owned, and buildCar follows both pointers without a check,
    // so they must be set before it is called.
    const CarBody* body = nullptr;
    const CarTuning* tuning = nullptr;
    CarMaterials::Colours colours;
    // In miles per hour, as tuneController sets the controller to MPH.
    float topSpeed = 0.0f;
    float levelBonusTopSpeed = 0.0f;
    bool player = false;
};

// The parts of a car under construction that later steps wire together.
struct Assembly {
    // Plain pointers into the template scene. Each is null until its step in buildCar has run, and
    // a step that links to it too early would store that null.
    GameObject* root = nullptr;
    CarVisuals::Parts parts;
    // Both arrays are indexed like CarModel's wheels, so one index means the same corner of the
    // car in the model, the visuals, the colliders and the controller.
    std::array<WheelCollider*, CarModel::kWheelCount> wheels{};
    std::array<WheelEffects*, CarModel::kWheelCount> effects{};
    CarController* controller = nullptr;
};

// Called once per build(); the wheels of every car refer to this one object, so a change to its
// width or colour shows on all cars alike.
GameObject& buildSkidMark(Scene& templates) {
    GameObject& mark = templates.createObject(std::string(CarTemplates::kSkidMarkName));
    mark.addComponent<SkidTrail>().m_PersistTime = kSkidMarkFade;
    TrailRenderer& trail = mark.addComponent<TrailRenderer>();
    trail.width = kSkidMarkWidth;
    trail.opacity = 0.7f;
    // The same length as the SkidTrail's persist time, so that fading and persisting end together;
    // change both through the one constant.
    trail.fadeSeconds = kSkidMarkFade;
    trail.castShadows = false;
    auto rubber = std::make_shared<Material>();
    rubber->colour = {0.04f, 0.04f, 0.04f, 0.75f};
    rubber->blend = BlendMode::Transparent;
    // No gloss and no highlight, so the rubber stays matt on the road.
    rubber->smoothness = 0.0f;
    rubber->specular = 0.0f;
    trail.setSharedMaterial(std::move(rubber));
    return mark;
}

void addBodyColliders(Scene& templates, Assembly& car, const CarModel& model, bool player) {
    GameObject& body = templates.createObject(std::string(CarTemplates::kBodyColliderName), &car.root->transform());
    BoxCollider& box = body.addComponent<BoxCollider>();
    box.center = model.colliderCentre;
    box.size = model.colliderSize;
    box.material.friction = kBodyFriction;

    GameObject& damage = templates.createObject(std::string(CarTemplates::kDamageTriggerName), &car.root->transform());
    BoxCollider& trigger = damage.addComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = model.colliderCentre;
    // The margin counts on both sides, so a body box of 1.8 by 4.2 m gets a trigger of 2.1 by 4.5
    // m. The height stays that of the body box, which keeps the trigger as clear of the road as
    // the body is.
    trigger.size = model.colliderSize + Vec3(2.0f * kDamageTriggerMargin, 0.0f, 2.0f * kDamageTriggerMargin);
    // The tag is set on each of these objects separately; buildCar tags the root itself.
    if (player) {
        body.setTag(std::string(SceneTags::kPlayer));
        damage.setTag(std::string(SceneTags::kPlayer));
    }
}

// The springs carry a quarter of the car each, bouncing at the tuning's frequency.
JointSpring suspensionSpring(const CarModel& model, const CarTuning& tuning) {
    const float cornerMass = model.mass / static_cast<float>(CarModel::kWheelCount);
    const float omega = 2.0f * kPi * tuning.springFrequency;
    JointSpring spring;
    // Stiffness from k = m * omega^2. A car of 1200 kg puts 300 kg on each corner; at 1.5 Hz omega
    // is about 9.42, which gives roughly 26600 N/m. A heavier car therefore gets stiffer springs
    // and keeps the same bounce.
    spring.spring = cornerMass * omega * omega;
    // The ratio is relative to critical damping: 1 returns to rest without swinging past, less
    // lets the body bounce. In the example above a ratio of 0.5 gives about 2830 N s/m.
    spring.damper = 2.0f * tuning.dampingRatio * cornerMass * omega;
    // Half of the travel, which addWheels relies on when it places the hubs.
    spring.targetPosition = 0.5f;
    return spring;
}

void addWheels(Scene& templates, Assembly& car, const CarModel& model, const CarTuning& tuning, GameObject& skidMark) {
    // The wheel hangs at its rest position in the middle of a travel of twice the model's.
    const float travel = 2.0f * model.suspensionTravel;
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        GameObject& hub = templates.createObject(std::string(CarTemplates::kWheelColliderPrefix) + std::to_string(i),
                                                 &car.root->transform());
        // The hub is the top of the travel and the wheel rests halfway down it. With a model
        // travel of 0.1 the hub sits 0.1 above the modelled axle, the full travel is 0.2, and its
        // middle falls exactly on the modelled axle. Changing the travel, this offset or the
        // spring's target alone would make the car stand too high or too low.
        hub.transform().setLocalPosition(model.wheels[i].position + Vec3(0.0f, model.suspensionTravel, 0.0f));
        WheelCollider& wheel = hub.addComponent<WheelCollider>();
        wheel.radius = model.wheelRadius;
        wheel.mass = kWheelMass;
        wheel.suspensionDistance = travel;
        wheel.suspensionSpring = suspensionSpring(model, tuning);
        wheel.forwardFriction = forwardCurve(tuning.tyreGrip);
        const bool rear = i == CarModel::kRearLeft || i == CarModel::kRearRight;
        // A tyre grip of 1.5 becomes 1.725 sideways at the rear and stays 1.5 at the front; the
        // forward grip is the same on all four wheels.
        wheel.sidewaysFriction = sidewaysCurve(tuning.tyreGrip * (rear ? kRearSidewaysGrip : 1.0f));
        AudioSource& squeal = hub.addComponent<AudioSource>();
        // Set up to loop but silent at first: nothing is heard until the squeal is started
        // explicitly.
        squeal.setPlayOnAwake(false);
        squeal.setLoop(true);
        squeal.setSpatialBlend(1.0f);
        squeal.setVolume(0.6f);
        WheelEffects& effects = hub.addComponent<WheelEffects>();
        effects.skidTrailPrefab = skidMark;
        // All four wheels share the car's one smoke emitter, which CarVisuals must have made
        // already.
        effects.skidParticles = car.parts.tyreSmoke;
        // Kept for addController, which hands them to the controller under the same index.
        car.wheels[i] = &wheel;
        car.effects[i] = &effects;
    }
}

// Brings together three sources: the game data's speeds from the spec, the handling from the
// body's tuning, and the centre of mass from the model. The nitro is left to addController, as
// only the player's car gets it.
void tuneController(CarController& controller, const CarSpec& spec, const CarModel& model) {
    const CarTuning& tuning = *spec.tuning;
    controller.playerCar = spec.player;
    controller.m_CarDriveType = tuning.drive;
    controller.m_SpeedType = CarController::SpeedType::MPH;
    controller.m_Topspeed = spec.topSpeed;
    controller.levelBonusTopSpeed = spec.levelBonusTopSpeed;
    controller.m_FullTorqueOverAllWheels = tuning.fullTorque;
    controller.m_ReverseTorque = tuning.reverseTorque;
    controller.m_BrakeTorque = tuning.brakeTorque;
    controller.m_Downforce = tuning.downforce;
    controller.m_SlipLimit = CarTuning::kSlipLimit;
    // buildCar gives the Rigidbody no more than its mass; the centre of mass reaches the car
    // through the controller.
    controller.m_CentreOfMassOffset = model.centreOfMass;
    controller.m_SteerSensitivity = tuning.steerSensitivity;
    controller.m_MaximumSteerAngle = tuning.maximumSteerAngle;
    controller.m_SteerAngleAtMaxSpeed = tuning.steerAngleAtMaxSpeed;
    controller.m_SteerHelper = tuning.steerHelper;
    controller.m_TractionControl = tuning.tractionControl;
}

void addController(Assembly& car, const CarSpec& spec) {
    CarController& controller = car.root->addComponent<CarController>();
    tuneController(controller, spec, spec.body->model);
    // Needs addWheels and CarVisuals::build to have run: the colliders and effects come from the
    // first, the visible wheels from the second.
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        controller.m_WheelColliders[i] = car.wheels[i];
        controller.m_WheelMeshes[i] = car.parts.wheels[i];
        controller.m_WheelEffects[i] = car.effects[i];
    }
    // An opponent keeps the controller's own defaults for these fields and is given no flame.
    if (spec.player) {
        controller.nitroTopSpeed = spec.tuning->nitroTopSpeed;
        controller.nitroFullTorque = spec.tuning->nitroFullTorque;
        controller.nitroDuration = CarTuning::kNitroDuration;
        controller.nitroSpendRate = CarTuning::kNitroSpendRate;
        controller.nitroRefillRate = CarTuning::kNitroRefillRate;
        controller.nitroFX = car.parts.nitroFlame;
        controller.bindNitroEntries();
    } else {
        // The dashboard is the player's.
        controller.autoFindSpeedText = false;
        controller.autoFindGearText = false;
        controller.autoFindRPMSlider = false;
        controller.autoFindDistanceMetricText = false;
    }
    // Stored only now, so addEffects and addCameraRig, which link to the controller, must come
    // after this step.
    car.controller = &controller;
}

// Everything every car shows besides driving: the lights, the callipers following the wheels,
// the rims at speed, the fence sparks and the engine.
void addEffects(Scene& templates, Assembly& car, bool player) {
    const CarVisuals::Parts& parts = car.parts;
    brakeLights& lights = car.root->addComponent<brakeLights>();
    lights.car = car.controller;
    lights._colorBrakeOn = {parts.brakeLights};
    lights._colorReverse = {parts.reverseLights};

    tireMeshEnabler& rims = car.root->addComponent<tireMeshEnabler>();
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        rims.m_HighWheelMeshes[i] = parts.rims[i];
        rims.m_LowWheelMeshes[i] = parts.rimBlurs[i];
        // A calliper is a separate object from the spinning wheel, so it does not turn with it; it
        // is linked to the wheel here to follow its movement.
        parts.callipers[i]->addComponent<Suspension>().wheel = parts.wheels[i];
        // The rear callipers get the Suspension link alone; the front pair also gets a Mudguard
        // tied to the controller.
        if (i == CarModel::kFrontLeft || i == CarModel::kFrontRight) {
            parts.callipers[i]->addComponent<Mudguard>().carController = car.controller;
        }
    }
    car.root->addComponent<damageSpark>().spark = parts.sparks;

    CarAudio& audio = car.root->addComponent<CarAudio>();
    // The shift sound follows the dashboard's gear read-out, which only the player's car drives.
    if (player) {
        GameObject& shift = templates.createObject(std::string(CarTemplates::kGearShiftName), &car.root->transform());
        AudioSource& source = shift.addComponent<AudioSource>();
        source.setPlayOnAwake(false);
        source.setSpatialBlend(1.0f);
        audio.shiftSource = source;
    }
}

// The computer driver every car carries: the opponents race with it, and it takes the player's
// car over at the finish. Its target rides under the car, where the tracker places it each frame.
// The race switches the driver on; a player's tracker also waits for the finish, and its helper
// stays off, so nothing puts the player's car back while the player drives.
void addComputerDriver(Scene& templates, Assembly& car, bool player) {
    GameObject& target = templates.createObject(std::string(CarTemplates::kAiTargetName), &car.root->transform());
    WaypointProgressTracker& tracker = car.root->addComponent<WaypointProgressTracker>();
    tracker.lookAheadForTargetFactor = kTargetLookAheadFactor;
    // The tracker and the driver below must share this one object: the first moves it along the
    // route, the second steers towards it.
    tracker.target = target;

    CarAIControl& driver = car.root->addComponent<CarAIControl>();
    driver.m_BrakeCondition = CarAIControl::BrakeCondition::TargetDirectionDifference;
    driver.m_AccelSensitivity = kDriverAccelSensitivity;
    driver.m_SteerSensitivity = kDriverSteerSensitivity;
    driver.m_Target = target;
    // Already set to drive while the component itself is off, so enabling the component is all it
    // takes to hand it the car.
    driver.m_Driving = true;
    driver.setEnabled(false);

    RG_AIHelper& helper = car.root->addComponent<RG_AIHelper>();
    helper.forwardHitLength = kHelperForwardRay;
    helper.sideHitLength = kHelperSideRay;
    helper.leftAngleDegree = -kHelperDiagonalYaw;
    helper.rightAngleDegree = kHelperDiagonalYaw;
    helper.avoidTagName = std::string(SceneTags::kObstacle);  // what the tracks' obstacles carry
    helper.rotationSpeed = kHelperTurnRate;
    helper.resetAfter = kHelperResetAfter;
    helper.stuckReset = kHelperStuckReset;
    // On an opponent's car both are left switched on and only the driver above waits to be
    // enabled.
    if (player) {
        tracker.setEnabled(false);
        helper.setEnabled(false);
    }
}

// Makes both of the player's views, so the chase and the helmet camera alike carry the main camera
// tag and a listener of their own.
Camera& addCamera(Scene& templates, std::string_view name, Transform& parent, float fieldOfView) {
    GameObject& object = templates.createObject(std::string(name), &parent);
    object.setTag(std::string(Camera::kMainCameraTag));
    Camera& camera = object.addComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    // On a phone held upright the road ahead and the car keep the width of a 4:3 view.
    camera.leastAspect = kLeastViewAspect;
    object.addComponent<AudioListener>();
    return camera;
}

void addCameraRig(Scene& templates, Assembly& car, const CarModel& model) {
    // Measured from the car's origin: a car 4.4 m long gives 2.2 + 3.8 = 6.0 m.
    const float distance = 0.5f * model.size.z + kChaseDistanceMargin;
    GameObject& rigObject = templates.createObject(std::string(CarTemplates::kCameraRigName), &car.root->transform());
    rigObject.transform().setLocalPosition({0.0f, kChaseRigHeight, -distance});
    Camera& chase = addCamera(templates, CarTemplates::kChaseCameraName, rigObject.transform(), kChaseFieldOfView);
    RadialBlurEffect& speedBlur = chase.gameObject().addComponent<RadialBlurEffect>();
    // Off from the start; nitroBlurEfect is given the blur below and controls it from there.
    speedBlur.setEnabled(false);
    // The chase view blurs while the nitro burns at speed, whichever control lit it.
    nitroBlurEfect& nitroBlur = car.root->addComponent<nitroBlurEfect>();
    nitroBlur.playerCar = *car.root;
    nitroBlur.playerCarControler = car.controller;
    nitroBlur.carCamera = chase.gameObject();
    nitroBlur.cameraFilter = speedBlur;
    // A child of the car and not of the rig, so it moves rigidly with the body instead of trailing
    // behind it.
    Camera& helmet = addCamera(templates, CarTemplates::kHelmetCameraName, car.root->transform(), kHelmetFieldOfView);
    // At 5 cm the parts of the cabin close to the driver's eyes are not cut away.
    helmet.nearClipPlane = kHelmetNearClip;
    helmet.transform().setLocalPosition(model.helmetCamera);

    RG_CarCamera& rig = rigObject.addComponent<RG_CarCamera>();
    rig.camera = chase.gameObject();
    rig.carCamera = chase;
    rig.helmetCamera = helmet;
    // Makes the slots exist, still empty, so that the arrow can later be put in by index.
    rig.interiorCameraComponents.resize(kInteriorSlots);
    // Distance, height and field of view repeat the values the rig and its camera were placed with
    // above, so the view starts where the rig means to hold it.
    rig.distance = distance;
    rig.height = kChaseRigHeight;
    rig.rotationDamping = kChaseRotationDamping;
    rig.heightDamping = kChaseHeightDamping;
    rig.zoomRatio = kChaseZoomRatio;
    rig.DefaultFOV = kChaseFieldOfView;
    rig.max = kPivotOffset;
    rig.minPivotMoveSpeed = kMinPivotMoveSpeed;
    rig.maxPivotMoveSpeed = kMaxPivotMoveSpeed;
    // The camera sits above the rig by the height it aims over the car's origin.
    rig.targetPivotPosition = {0.0f, model.chaseTargetHeight, 0.0f};
    // With a roof at 1.2 m the target height is 0.75 * 1.2 = 0.9, which puts the camera 1.9 + 0.9
    // = 2.8 m above the car's origin.
    chase.transform().setLocalPosition(rig.targetPivotPosition);
    rig.bindSwitchCameraEvent();

    CameraShaker& shaker = rigObject.addComponent<CameraShaker>();
    // The rig is shaken rather than the camera; the chase camera is its child and moves with it,
    // while the helmet camera is left alone.
    shaker.ObjToShake = rigObject;
    shaker.myCamera = chase;
    shaker.car = car.controller;
}

GameObject& buildCar(Scene& templates, const CarSpec& spec, const CarMaterials& materials, GameObject& skidMark) {
    const CarModel& model = spec.body->model;
    // Needed only while building. The scene holds the objects, so they outlive this local and the
    // returned reference stays good.
    Assembly car;
    car.root = &templates.createObject(spec.name);
    if (spec.player) car.root->setTag(std::string(SceneTags::kPlayer));
    Rigidbody& body = car.root->addComponent<Rigidbody>();
    body.setMass(model.mass);
    // Comes before the wheels, controller and effects, which take the smoke, the visible wheels,
    // the flame, the lights and the sparks from these parts.
    car.parts = CarVisuals::build(templates, car.root->transform(), model, spec.body->meshes, materials, spec.colours);
    addBodyColliders(templates, car, model, spec.player);
    addWheels(templates, car, model, *spec.tuning, skidMark);
    addController(car, spec);
    addEffects(templates, car, spec.player);
    addComputerDriver(templates, car, spec.player);
    // An opponent gets neither user control nor cameras. The rig comes last because its blur and
    // shaker link to the controller.
    if (spec.player) {
        car.root->addComponent<CarUserControl>();
        addCameraRig(templates, car, model);
    }
    return *car.root;
}

// Searches inactive objects too, so a template that is switched off is still found.
GameObject* findTemplate(Engine& engine, const std::string& name) {
    return engine.templates().findIncludingInactive(name);
}

}  // namespace

// Counts from zero without padding: index 0 gives "Player Car 0". build() and playerCar() both go
// through here, so the name given and the name sought cannot drift apart.
std::string CarTemplates::playerCarName(int car) { return "Player Car " + std::to_string(car); }

std::string CarTemplates::opponentCarName(int opponent) { return "Opponent Car " + std::to_string(opponent); }

CarTemplates::Built CarTemplates::build(Engine& engine, const GameData& data) {
    Scene& templates = engine.templates();
    CarMaterials materials(engine.resources());
    GameObject& skidMark = buildSkidMark(templates);
    Built built;

    const std::vector<VehicleTemplate>& players = data.playableVehicles.vehicles;
    // A car's index in the data gives its name, its colours and its place in the result, so
    // reordering the vehicles changes all three.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const int car = static_cast<int>(i);
        CarSpec spec;
        spec.name = playerCarName(car);
        spec.body = &CarBodies::get(engine, players[i].model, spec.name);
        spec.tuning = &CarTuning::forBody(players[i].model);
        spec.colours = materials.playerCar(car);
        spec.topSpeed = players[i].m_Topspeed;
        spec.levelBonusTopSpeed = players[i].levelBonusTopSpeed;
        spec.player = true;
        built.playerCars.emplace_back(buildCar(templates, spec, materials, skidMark));
    }

    const std::vector<VehicleTemplate>& opponents = data.opponentVehicles.vehicles;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        // `player` keeps its default of false, which is what leaves out the nitro, the cameras and
        // the user control.
        CarSpec spec;
        spec.name = opponentCarName(static_cast<int>(i));
        spec.body = &CarBodies::get(engine, opponents[i].model, spec.name);
        spec.tuning = &CarTuning::forBody(opponents[i].model);
        // The index alone decides the colours: opponent 0 is red and opponent 1 white with a black
        // stripe, while opponent 12 starts the second round with paint 12 + 2 = 14, which wraps to
        // 2, blue.
        spec.colours = CarMaterials::livery(CarModelLivery::forOpponent(i));
        spec.topSpeed = opponents[i].m_Topspeed;
        spec.levelBonusTopSpeed = opponents[i].levelBonusTopSpeed;
        built.opponentCars.emplace_back(buildCar(templates, spec, materials, skidMark));
    }
    return built;
}

GameObject* CarTemplates::playerCar(Engine& engine, int car) { return findTemplate(engine, playerCarName(car)); }

GameObject* CarTemplates::opponentCar(Engine& engine, int opponent) {
    return findTemplate(engine, opponentCarName(opponent));
}

// Told apart by its object's name, as a car may carry other emitters too. The first match is
// returned, or null when no emitter has that name, so callers must check.
ParticleSystem* CarTemplates::glowOf(const GameObject& car) {
    for (ParticleSystem* emitter : car.getComponentsInChildren<ParticleSystem>(true)) {
        if (emitter->gameObject().name() == CarVisuals::kGlowName) return emitter;
    }
    return nullptr;
}

}  // namespace ss

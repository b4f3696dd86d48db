// The car templates as the scenes use them: one per car of the content file, each a complete
// drivable car; the player's cars with input, nitro, cameras and the garage's shared materials;
// the opponents in liveries of their own and off the dashboard.
#include "content/cars/CarTemplates.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointProgressTracker.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarVisuals.h"
#include "content/proving/ProvingGroundFixture.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RadialBlurEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/PointerEventData.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/RG_CarCamera.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/WheelEffects.h"
#include "vehicle/nitroBlurEfect.h"

#include <gmock/gmock.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace ss::testing {
namespace {

using ::testing::HasSubstr;

// The tests read the car templates straight from the engine by index and check them against the
// loaded content tables, without driving them. Pointers to templates serve most checks, and real
// copies are spawned only where a test must show what a copy shares with its template or keeps to
// itself. Where a check is about sharing, such as materials, skid marks or targets, it compares
// addresses rather than values.
class CarTemplatesTest : public ProvingGroundFixture {
protected:
    // Asks for one template per row of the playable table, so position i in the result matches row
    // i of the content. The vector holds plain pointers and owns no car. An index without a
    // template would leave a null entry, which is why the first test asserts on each one before
    // using it.
    std::vector<GameObject*> players() {
        std::vector<GameObject*> cars;
        for (int i = 0; i < static_cast<int>(data.playableVehicles.vehicles.size()); ++i)
            cars.push_back(CarTemplates::playerCar(engine, i));
        return cars;
    }
    // Same order rule as players(), over the opponent table: tests compare entry i with content
    // row i, and entry i with i - 1.
    std::vector<GameObject*> opponents() {
        std::vector<GameObject*> cars;
        for (int i = 0; i < static_cast<int>(data.opponentVehicles.vehicles.size()); ++i)
            cars.push_back(CarTemplates::opponentCar(engine, i));
        return cars;
    }
    // Follows the two-step path from the root to the body and then to its "Body" child, and
    // returns the material's address without sharing ownership. Null means the path led nowhere; a
    // shell that is found must carry a MeshRenderer, since that is used unchecked. Callers can
    // compare the address to see sharing or read the colour to see the livery.
    static const Material* paintOf(const GameObject& car) {
        const Transform* shell = car.transform().find(std::string(CarVisuals::kBodyName) + "/Body");
        return shell ? shell->gameObject().getComponent<MeshRenderer>()->sharedMaterial().get() : nullptr;
    }
    // The build scope has to be open while the copy is made, and it closes when the function
    // returns, before the caller runs a step. The quaternion is the identity, so the copy keeps
    // the template's heading.
    GameObject& spawn(const GameObject& carTemplate, const Vec3& position) {
        Scene::BuildScope build(engine.scene());
        return engine.scene().instantiate(carTemplate, position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Calls the entry's callback directly with default event data, so no button, canvas or pointer
    // is needed to try what the entry is bound to.
    static void press(const EventTrigger::Entry& entry) { entry.callback.invoke(PointerEventData{}); }
};

TEST_F(CarTemplatesTest, EveryCarOfTheContentHasATemplateDrivingAtItsContentTopSpeed) {
    // Guards the opponent loop below from passing on a short or empty table.
    ASSERT_GE(data.opponentVehicles.vehicles.size(), 11u);
    const std::vector<GameObject*> cars = players();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // An assert rather than an expect, because the next line dereferences the pointer.
        ASSERT_NE(cars[i], nullptr) << i;
        const CarController& controller = *cars[i]->getComponent<CarController>();
        EXPECT_TRUE(controller.playerCar);
        // Base speed and level bonus are compared separately, so the template must carry the base
        // speed as written, with no bonus already added in.
        EXPECT_FLOAT_EQ(controller.m_Topspeed, data.playableVehicles.vehicles[i].m_Topspeed);
        EXPECT_FLOAT_EQ(controller.levelBonusTopSpeed, data.playableVehicles.vehicles[i].levelBonusTopSpeed);
    }
    const std::vector<GameObject*> rivals = opponents();
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        ASSERT_NE(rivals[i], nullptr) << i;
        EXPECT_FALSE(rivals[i]->getComponent<CarController>()->playerCar);
        EXPECT_FLOAT_EQ(rivals[i]->getComponent<CarController>()->m_Topspeed,
                        data.opponentVehicles.vehicles[i].m_Topspeed);
    }
    // The valid indices end at size - 1, so size is the first one past the end. That and a
    // negative index must both give null rather than a wrong car or an exception.
    EXPECT_EQ(CarTemplates::playerCar(engine, static_cast<int>(cars.size())), nullptr);
    EXPECT_EQ(CarTemplates::opponentCar(engine, -1), nullptr);
}

TEST_F(CarTemplatesTest, EveryCarIsAFourWheelDriveModelWithItsTuningAndTyreEffects) {
    std::vector<GameObject*> cars = players();
    for (GameObject* rival : opponents()) cars.push_back(rival);
    // The registered skid mark is looked up once here, and every wheel below is compared with this
    // address, so a car holding a private duplicate would fail.
    const GameObject* skidMark = engine.templates().find(CarTemplates::kSkidMarkName);
    ASSERT_NE(skidMark, nullptr);
    EXPECT_NE(skidMark->getComponent<SkidTrail>(), nullptr);
    EXPECT_NE(skidMark->getComponent<TrailRenderer>(), nullptr);
    for (const GameObject* car : cars) {
        SCOPED_TRACE(car->name());
        const CarController& c = *car->getComponent<CarController>();
        ASSERT_NE(car->getComponent<Rigidbody>(), nullptr);
        EXPECT_GT(car->getComponent<Rigidbody>()->mass(), 500.0f);
        EXPECT_GT(c.m_FullTorqueOverAllWheels, 0.0f);
        EXPECT_GT(c.m_BrakeTorque, 0.0f);
        EXPECT_GT(c.m_ReverseTorque, 0.0f);
        EXPECT_GT(c.m_SlipLimit, 0.0f);
        EXPECT_GT(c.m_TractionControl, 0.0f);
        // Steering narrows with speed: the angle allowed when slow must be strictly greater than
        // the one left at top speed.
        EXPECT_GT(c.m_MaximumSteerAngle, c.m_SteerAngleAtMaxSpeed);
        std::set<const void*> distinct;
        for (int w = 0; w < CarController::kWheelCount; ++w) {
            // All three references are needed by the lines below, so a gap stops the test here
            // with the wheel's index.
            ASSERT_TRUE(c.m_WheelColliders[w] && c.m_WheelMeshes[w] && c.m_WheelEffects[w]) << w;
            // A set keeps one entry per address. If two wheel slots pointed at the same collider,
            // four inserts would leave three entries and the size check after the loop would fail.
            distinct.insert(c.m_WheelColliders[w].get());
            EXPECT_EQ(c.m_WheelEffects[w]->skidTrailPrefab.get(), skidMark);
            EXPECT_EQ(c.m_WheelEffects[w]->skidParticles->gameObject().name(), CarVisuals::kTyreSmokeName);
            // The car's colliders sit directly under its root: that is how a waypoint knows the racer.
            EXPECT_EQ(c.m_WheelColliders[w]->transform().parent(), &car->transform());
        }
        EXPECT_EQ(distinct.size(), 4u);
        // The names are looked up from the car's root, and each must lead to an object with a box
        // of its own: one for the body, one for the damage trigger.
        for (std::string_view name : {CarTemplates::kBodyColliderName, CarTemplates::kDamageTriggerName}) {
            const Transform* collider = car->transform().find(name);
            ASSERT_NE(collider, nullptr) << name;
            EXPECT_NE(collider->gameObject().getComponent<BoxCollider>(), nullptr) << name;
        }
        EXPECT_NE(CarTemplates::glowOf(*car), nullptr);
    }
}

TEST_F(CarTemplatesTest, FrontWheelsSteerAndTheBodyColliderStaysClearOfTheGroundAtRest) {
    for (const GameObject* car : players()) {
        SCOPED_TRACE(car->name());
        const CarController& c = *car->getComponent<CarController>();
        // The wheel order is fixed: slot 0 is front left and slot 3 rear right. With x to the
        // right and z forward, front left has negative x and positive z, and rear right the
        // opposite. These two corners are enough to catch a swap of sides or of axles.
        const WheelCollider& frontLeft = *c.m_WheelColliders[0];
        const WheelCollider& rearRight = *c.m_WheelColliders[3];
        EXPECT_LT(frontLeft.transform().localPosition().x, 0.0f);
        EXPECT_GT(frontLeft.transform().localPosition().z, 0.0f);
        EXPECT_GT(rearRight.transform().localPosition().x, 0.0f);
        EXPECT_LT(rearRight.transform().localPosition().z, 0.0f);
        // At rest the wheel centre hangs half its travel below the hub, one radius above the ground.
        const float restCentre = frontLeft.transform().localPosition().y - 0.5f * frontLeft.suspensionDistance;
        // The car's root must lie at ground level for this to hold. For example, a hub at 0.45
        // with 0.2 of travel rests at 0.45 - 0.1 = 0.35, which has to equal the wheel's radius.
        EXPECT_NEAR(restCentre, frontLeft.radius, 1e-4f);
        const BoxCollider& shell =
            *car->transform().find(CarTemplates::kBodyColliderName)->gameObject().getComponent<BoxCollider>();
        // The left side is the underside of the box: its centre less half its height. From rest
        // the car can sink by the other half of the travel, so with 0.2 of travel the underside
        // must be higher than 0.1 to stay off the ground.
        EXPECT_GT(shell.center.y - 0.5f * shell.size.y, 0.5f * frontLeft.suspensionDistance);  // even fully compressed
    }
}

TEST_F(CarTemplatesTest, PlayerCarsCarryInputNitroAndTheCameraRigWithTwoMainCameras) {
    for (const GameObject* car : players()) {
        SCOPED_TRACE(car->name());
        EXPECT_EQ(car->tag(), SceneTags::kPlayer);
        // The tag is checked on the collider's own object as well as on the root, since a tag on
        // the root says nothing about its children.
        EXPECT_EQ(car->transform().find(CarTemplates::kBodyColliderName)->gameObject().tag(), SceneTags::kPlayer);
        ASSERT_NE(car->getComponent<CarUserControl>(), nullptr);
        EXPECT_TRUE(car->getComponent<CarUserControl>()->enabled());
        const CarController& c = *car->getComponent<CarController>();
        EXPECT_GT(c.nitroTopSpeed, 0.0f);
        EXPECT_GT(c.nitroFullTorque, 0.0f);
        EXPECT_GT(c.nitroDuration, 2.0f);
        EXPECT_GT(c.nitroSpendRate, 0.0f);
        EXPECT_GT(c.nitroRefillRate, 0.0f);
        ASSERT_TRUE(c.nitroFX);
        // The effect object has to exist but start switched off, so a car at rest shows no nitro.
        EXPECT_FALSE(c.nitroFX->activeSelf());
        // These four flags make a car look for the dashboard's widgets. The opponents must have
        // all of them off, as a later test checks.
        EXPECT_TRUE(c.autoFindSpeedText && c.autoFindGearText && c.autoFindRPMSlider && c.autoFindDistanceMetricText);

        // On the template the rig is still a child of the car, so a search below the car finds it.
        // On a running copy it has moved to the scene's root and must be found another way, as
        // rigOf does in the next test.
        const RG_CarCamera* rig = car->getComponentInChildren<RG_CarCamera>();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->carCamera && rig->helmetCamera);
        // The chase and helmet views are both tagged as main camera and each has its own listener,
        // so code that looks for the main camera by tag may meet either.
        for (const Camera* camera : {rig->carCamera.get(), rig->helmetCamera.get()}) {
            EXPECT_EQ(camera->gameObject().tag(), Camera::kMainCameraTag);
            EXPECT_NE(camera->gameObject().getComponent<AudioListener>(), nullptr);
        }
        EXPECT_GT(rig->distance, 0.0f);
        EXPECT_GT(rig->DefaultFOV, 0.0f);
        // The arrow's slot is used as an index into this list, so the list must be at least one
        // longer: a slot of 2 needs three entries.
        EXPECT_GE(rig->interiorCameraComponents.size(), RG_CarCamera::kPlayerArrowSlot + 1);
    }
}

TEST_F(CarTemplatesTest, EachCopysNitroEntriesAndCameraSwitchReachThatCopy) {
    // Both copies come from the same template on purpose. References that still pointed at the
    // template, or at the other copy, would show up as a press reaching the wrong car.
    GameObject& first = spawn(*CarTemplates::playerCar(engine, 1), {0.0f, 0.0f, 0.0f});
    GameObject& second = spawn(*CarTemplates::playerCar(engine, 1), {10.0f, 0.0f, 0.0f});
    // The step must come before rigOf is used, because a rig takes its place at the scene's root
    // only once the scene runs.
    steps(1);
    CarController& one = *first.getComponent<CarController>();
    CarController& two = *second.getComponent<CarController>();
    // Only the first car is pressed, and the second must stay off; the release then shows that the
    // OFF entry is bound to the same car as the ON entry.
    press(one.nitroON);
    EXPECT_TRUE(one.nitroOn);
    EXPECT_FALSE(two.nitroOn);
    press(one.nitroOFF);
    EXPECT_FALSE(one.nitroOn);

    // Each rig leaves its car for the scene's root once it follows it.
    const auto rigOf = [this](const GameObject& car) -> RG_CarCamera& {
        // Searches the whole scene and matches on the car each rig follows, as the rigs are no
        // longer below their cars.
        for (RG_CarCamera* rig : engine.scene().findObjectsOfType<RG_CarCamera>()) {
            if (rig->car.get() == &car) return *rig;
        }
        // The lambda returns a reference and so has no null to give back; throwing ends the test
        // with the car's name.
        throw std::logic_error("no camera rig follows " + car.name());
    };
    RG_CarCamera& rigOne = rigOf(first);
    RG_CarCamera& rigTwo = rigOf(second);
    // This time the second copy is pressed, so the pair of checks covers both directions: its view
    // changes to the helmet while the first rig keeps the chase view it started with.
    press(rigTwo.switchCameraEvent);
    EXPECT_EQ(rigTwo.cameraType, RG_CarCamera::CameraType::HelmetCamera);
    EXPECT_EQ(rigOne.cameraType, RG_CarCamera::CameraType::CarCamera);

    // Each copy's speed blur watches that copy's nitro and blurs that copy's chase view.
    for (GameObject* car : {&first, &second}) {
        const nitroBlurEfect& blur = *car->getComponent<nitroBlurEfect>();
        // Both references must have been redirected when the template was copied: the controller
        // to the one on this car, the filter to the one on this car's own chase camera, even after
        // the rig has left the car.
        EXPECT_EQ(blur.playerCarControler.get(), car->getComponent<CarController>());
        EXPECT_EQ(blur.cameraFilter.get(), rigOf(*car).carCamera->gameObject().getComponent<RadialBlurEffect>());
    }
}

TEST_F(CarTemplatesTest, OpponentsDriveNoDashboardAndHaveNoPlayerParts) {
    for (const GameObject* car : opponents()) {
        SCOPED_TRACE(car->name());
        const CarController& c = *car->getComponent<CarController>();
        // The flags are joined with "or", so a single one left on fails the check.
        EXPECT_FALSE(c.autoFindSpeedText || c.autoFindGearText || c.autoFindRPMSlider || c.autoFindDistanceMetricText);
        EXPECT_EQ(car->getComponent<CarUserControl>(), nullptr);
        EXPECT_EQ(car->getComponentInChildren<Camera>(true), nullptr);
        EXPECT_NE(car->tag(), SceneTags::kPlayer);
    }
}

TEST_F(CarTemplatesTest, EveryCarCarriesTheComputerDriverSwitchedAsTheRaceExpects) {
    // Pairs a group of cars with the state its tracker and helper should start in. The driver has
    // no field here because it starts switched off in both groups.
    struct Expected {
        std::vector<GameObject*> cars;
        bool trackerAndHelperOn;
    };
    for (const Expected& group : {Expected{players(), false}, Expected{opponents(), true}}) {
        for (const GameObject* car : group.cars) {
            SCOPED_TRACE(car->name());
            const auto* tracker = car->getComponent<WaypointProgressTracker>();
            const auto* driver = car->getComponent<CarAIControl>();
            const auto* helper = car->getComponent<RG_AIHelper>();
            ASSERT_TRUE(tracker && driver && helper);
            EXPECT_FALSE(driver->enabled());  // the race switches it on
            EXPECT_EQ(tracker->enabled(), group.trackerAndHelperOn);
            EXPECT_EQ(helper->enabled(), group.trackerAndHelperOn);
            ASSERT_TRUE(driver->m_Target);
            // Tracker and driver must hold the same target object, or the driver would steer for a
            // point the tracker does not know about. The parent check below ties that target to
            // this car rather than to another.
            EXPECT_EQ(driver->m_Target.get(), tracker->target.get());
            EXPECT_EQ(driver->m_Target->transform().parent(), &car->transform());
            EXPECT_GT(helper->resetAfter, 0.0f);
            EXPECT_GT(helper->stuckReset, 0.0f);
        }
    }
}

TEST_F(CarTemplatesTest, PlayerCarsDrawWithTheSharedMaterialsSoAGarageColourReachesEveryCopy) {
    const std::vector<GameObject*> cars = players();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const int car = static_cast<int>(i);
        const std::shared_ptr<Material> paint = engine.resources().find<Material>(CarMaterials::paintName(car));
        ASSERT_NE(paint, nullptr) << car;
        // Compares addresses, not colours: the template must use the very material that is
        // registered under the car's paint name, or a repaint through that name would miss it.
        EXPECT_EQ(paintOf(*cars[i]), paint.get()) << car;
        for (const std::string& name :
             {CarMaterials::brakeName(car), CarMaterials::rimName(car), CarMaterials::glassName(car)}) {
            EXPECT_NE(engine.resources().find<Material>(name), nullptr) << name;
        }
    }
    EXPECT_EQ(engine.resources().find<Material>(CarMaterials::glassName(0))->blend, BlendMode::Transparent);

    // The copy is made before the repaint, so it can show the new colour only by sharing the
    // material. Had it taken a material of its own when spawned, it would keep the old one.
    GameObject& copy = spawn(*cars[2], {0.0f, 0.0f, 0.0f});
    engine.resources().find<Material>(CarMaterials::paintName(2))->colour = {0.9f, 0.1f, 0.1f, 0.0f};
    EXPECT_EQ(paintOf(copy)->colour, glm::vec4(0.9f, 0.1f, 0.1f, 0.0f));
    // Sharing goes as far as one car model: repainting car 2 must leave car 1 as it was.
    EXPECT_NE(paintOf(*cars[1])->colour, glm::vec4(0.9f, 0.1f, 0.1f, 0.0f));
}

// The parts are many draws each; the shadow comes from one mesh of the body and tyres, down to
// the ground where the tyres stand.
TEST_F(CarTemplatesTest, EachCarThrowsItsShadowFromOneStandInFromTheGroundUp) {
    std::vector<GameObject*> cars = players();
    for (GameObject* car : opponents()) cars.push_back(car);
    for (const GameObject* car : cars) {
        std::vector<const MeshRenderer*> casters;
        for (const MeshRenderer* renderer : car->getComponentsInChildren<MeshRenderer>(true)) {
            if (renderer->castShadows) casters.push_back(renderer);
        }
        ASSERT_EQ(casters.size(), 1u) << car->name();
        EXPECT_TRUE(casters.front()->shadowsOnly) << car->name();
        EXPECT_EQ(casters.front()->gameObject().name(), CarVisuals::kShadowCasterName);
        const Bounds bounds = casters.front()->mesh->bounds();
        // The mesh's lowest point must lie within 0.02 of height zero, or the shadow would come
        // away from the tyres. The length check after it rules out a mesh that covers only a part
        // of the car.
        EXPECT_NEAR(bounds.min.y, 0.0f, 0.02f) << car->name();
        EXPECT_GT(bounds.max.z - bounds.min.z, 3.0f) << car->name();
    }
}

// From afar a car keeps its shell, glass, trim and lamps; each wheel gives way to a plain drum at
// the distance where the wheel's own parts stop, measured from the same wheel centre.
TEST_F(CarTemplatesTest, FromAfarWheelsBecomeDrumsWhereTheirPartsStop) {
    // The vector is a temporary, but the reference is to the car it pointed at, which the vector
    // does not own, so it stays valid after this line.
    const GameObject& car = *opponents().front();
    const Transform* shell = car.transform().find(std::string(CarVisuals::kBodyName) + "/Body");
    ASSERT_NE(shell, nullptr);
    // An infinite limit means the shell is never dropped for distance.
    EXPECT_EQ(shell->gameObject().getComponent<MeshRenderer>()->visibleTo, std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        const Transform* wheel = car.transform().find(std::string(CarVisuals::kWheelNamePrefix) + std::to_string(i));
        ASSERT_NE(wheel, nullptr);
        const MeshRenderer* drum = nullptr;
        std::vector<const MeshRenderer*> parts;
        for (const MeshRenderer* renderer : wheel->gameObject().getComponentsInChildren<MeshRenderer>(true)) {
            // The drum is told apart by its name alone; everything else below the wheel counts as
            // a near part.
            if (renderer->gameObject().name() == CarVisuals::kFarTyreName) drum = renderer;
            else parts.push_back(renderer);
        }
        ASSERT_NE(drum, nullptr) << i;
        ASSERT_FALSE(parts.empty());
        EXPECT_EQ(drum->visibleTo, std::numeric_limits<float>::infinity());
        for (const MeshRenderer* part : parts) {
            // The two limits must be equal, not just close. If the parts stopped at 40 and the
            // drum began at 45, the wheel would be missing in between; the other way round, both
            // would be drawn at once.
            EXPECT_EQ(part->visibleTo, drum->visibleFrom) << part->gameObject().name();
            // Equal limits switch together only if the distances are measured from the same point,
            // so part and drum must share a position.
            EXPECT_EQ(part->transform().position(), drum->transform().position()) << part->gameObject().name();
        }
    }
}

TEST_F(CarTemplatesTest, OpponentsWearTheirOwnLiveriesAndNeighboursDiffer) {
    const std::vector<GameObject*> rivals = opponents();
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const Material* paint = paintOf(*rivals[i]);
        ASSERT_NE(paint, nullptr);
        for (const GameObject* player : players()) {
            // Against the players the address is compared, so a garage repaint of a player's car
            // cannot change a rival's.
            EXPECT_NE(paint, paintOf(*player));
        }
        // Neighbours are compared by colour, since two separate materials could still look alike.
        // Only adjacent pairs must differ, and the first car has none before it.
        if (i > 0) {
            EXPECT_NE(paint->colour, paintOf(*rivals[i - 1])->colour) << i;
        }
    }
}

TEST_F(CarTemplatesTest, AnUnknownBodyIsRefusedNamingTheCarAndTheBody) {
    data.opponentVehicles.vehicles[3].model = "truck";
    try {
        // The templates are built again so that the changed row is read. The index is zero-based,
        // so the message must use the name made from 3.
        CarTemplates::build(engine, data);
        // Reached only if the build succeeds. An exception of another type passes the catch below
        // and fails the test as well.
        FAIL() << "built a car with an unknown body";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr(CarTemplates::opponentCarName(3)));
        // The quotes are part of the expected text: the body must appear quoted, as written in the
        // content.
        EXPECT_THAT(error.what(), HasSubstr("\"truck\""));
    }
}

}  // namespace
}  // namespace ss::testing

/*
 * Furnishes the free-drive road by filling a scene with traffic, parked cars, spawn points, sound
 * and impact triggers, and small moving props. Places come mostly from a distance along the centre
 * line, often a share of the lap, which is turned into a world position and a level heading and
 * then shifted sideways, negative being left. Volumes that span the road share one helper, so they
 * have the same height, depth and overhang. Solid boxes and plain coloured shapes are made by
 * WorldLandmarks. Objects are built and wired here, and the components attached to them do the
 * moving afterwards. Only the visible spawn markers are handed back to the caller.
 */
#include "content/world/WorldProps.h"

#include "content/kit/SceneKit.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackLayout.h"
#include "content/world/WorldLandmarks.h"
#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/MeshBuilder.h"
#include "world/Animator.h"
#include "world/NewBehaviourScript.h"
#include "world/SplineController.h"
#include "world/SplineInterpolator.h"
#include "world/TrafficYield.h"
#include "world/aiSpwaner.h"
#include "world/animatorController.h"
#include "world/carFollowCube.h"
#include "world/parentActiveChild.h"
#include "world/traficAiController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace ss {

namespace {

constexpr float kTriggerDepth = 2.0f;  // along the road
constexpr float kTriggerHeight = 4.0f;
constexpr float kTriggerReach = 8.0f;    // beyond the road's edges
constexpr float kSpawnLift = 0.3f;       // a car put back on a spawn point drops onto the road
// Measured from the centre line whatever the road's width, unlike the offsets below that start
// from the road's edge. It is used negated, which puts those props on the left.
constexpr float kVergeOffset = 16.0f;    // props stand this far from the centre line, beyond the barrier
// Parked cars are 1.8 wide, so a centre 2.5 out leaves 1.6 between the road's edge and the near
// side of the car.
constexpr float kParkedFromEdge = 2.5f;  // parked cars' centres, off the road's edge on the verge

// Traffic cars pick by index modulo 4 and parked cars by slot 0 to 2, so the table must keep at
// least four entries.
const glm::vec4 kTrafficColours[] = {
    {0.75f, 0.12f, 0.1f, 1.0f}, {0.15f, 0.3f, 0.7f, 1.0f}, {0.9f, 0.85f, 0.2f, 1.0f}, {0.2f, 0.55f, 0.3f, 1.0f}};
const glm::vec4 kTyre{0.06f, 0.06f, 0.07f, 1.0f};
const glm::vec4 kWhite{0.92f, 0.92f, 0.9f, 1.0f};
const glm::vec4 kSteel{0.55f, 0.57f, 0.6f, 1.0f};
const glm::vec4 kBarrel{0.8f, 0.3f, 0.05f, 1.0f};
const glm::vec4 kMarker{0.2f, 0.9f, 0.4f, 1.0f};

// On the verge to the right, clear of the traffic's lane and of the barrier a verge's width out.
float parkedLateral(const TrackLayout& layout, float distance) {
    return 0.5f * layout.sampleAt(distance).width + kParkedFromEdge;
}

// Makes an invisible volume that stands on `position` rather than being centred on it: the box's
// centre is raised by half its height, so a 4 m tall trigger reaches from 0 to 4 m above the
// point. The offset is in the object's own space and turns with `rotation`.
GameObject& trigger(Scene& scene, std::string name, std::string_view tag, const Vec3& position, const Quat& rotation,
                    const Vec3& size) {
    GameObject& object = scene.createObject(std::move(name));
    object.setTag(std::string(tag));
    object.transform().setPositionAndRotation(position, rotation);
    BoxCollider& volume = object.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = size;
    volume.center = {0.0f, 0.5f * size.y, 0.0f};
    return object;
}

// A volume across the whole road at `distance`.
GameObject& acrossRoad(Scene& scene, const TrackLayout& layout, std::string name, std::string_view tag,
                       float distance) {
    // The reach is added on both sides, so a 10 m road gets a 26 m wide volume and a car running
    // along the verge still passes through it.
    const float width = layout.sampleAt(distance).width + 2.0f * kTriggerReach;
    return trigger(scene, std::move(name), tag, WorldProps::roadPoint(layout, distance),
                   WorldProps::roadHeading(layout, distance), {width, kTriggerHeight, kTriggerDepth});
}

GameObject& prop(Scene& scene, std::string name, const MeshData& mesh, const glm::vec4& colour, const Vec3& position,
                 Transform* parent = nullptr) {
    return WorldLandmarks::prop(scene, std::move(name), mesh, colour, position, parent);
}

// Unlike `prop`, this takes no default parent. A box that stands on its own is made through
// WorldLandmarks directly, as the tow cube is.
GameObject& solidBox(Scene& scene, std::string name, const Vec3& size, const glm::vec4& colour, const Vec3& position,
                     Transform* parent) {
    return WorldLandmarks::solidBox(scene, std::move(name), size, colour, position, parent);
}

}  // namespace

const std::vector<WorldProps::Zone>& WorldProps::zones() {
    using Sounds = NewBehaviourScript;
    // Ordered round the lap. The city tag appears twice, because the stretch that begins at 0.88
    // runs over the end of the lap to join the one at 0.02. The tags are held as views, so the
    // strings behind them must live as long as this table.
    static const std::vector<Zone> table{
        {0.02f, Sounds::kCitySoundTag}, {0.22f, Sounds::kOceanSoundTag},   {0.32f, Sounds::kSeagullSoundTag},
        {0.42f, Sounds::kBoatHornTag},  {0.55f, Sounds::kVillageSoundTag}, {0.88f, Sounds::kCitySoundTag},
    };
    return table;
}

// The order matters: a fraction's place in the table becomes the number in the names of its spawn
// point and marker, and the marker's index in `Built::spawnMarkers`.
const std::vector<float>& WorldProps::spawnFractions() {
    static const std::vector<float> table{0.005f, 0.25f, 0.5f, 0.75f};
    return table;
}

// `lateral` runs along the sample's `across` vector, so the offset follows the bends. The height
// is that of the road sample, not of the ground beside it; props far out on the verge take theirs
// from the track's ground instead.
Vec3 WorldProps::roadPoint(const TrackLayout& layout, float distance, float lateral) {
    const TrackLayout::Sample sample = layout.sampleAt(distance);
    return sample.position + sample.across * lateral;
}

// Gives a turn about the vertical axis only. The slope in `forward.y` is dropped, so objects stay
// upright on hills. No turn faces +z, and a road running along +x gives atan2(1, 0), a quarter
// turn.
Quat WorldProps::roadHeading(const TrackLayout& layout, float distance) {
    const Vec3 forward = layout.sampleAt(distance).forward;
    return glm::angleAxis(std::atan2(forward.x, forward.z), Vec3(0.0f, 1.0f, 0.0f));
}

// The first four steps need only the layout. The landmarks and the animated props take the whole
// track, the latter because some of them stand at ground height.
WorldProps::Built WorldProps::build(Scene& scene, const Track& track) {
    const TrackLayout& layout = track.layout();
    buildTraffic(scene, layout);
    buildTrafficSpawners(scene, layout);
    Built built = buildSpawnPoints(scene, layout);
    buildZones(scene, layout);
    WorldLandmarks::build(scene, track);
    buildAnimatedProps(scene, track);
    return built;
}

void WorldProps::buildTraffic(Scene& scene, const TrackLayout& layout) {
    const float lap = layout.length();
    const int markers = pathMarkers(layout);
    // Each car claims the next visible path root when it starts, so every car gets a root of its
    // own; the roots start the lap at different places, spreading the cars round it.
    for (int car = 0; car < kTrafficCars; ++car) {
        GameObject& root = scene.createObject(fmt::format("{} {}", kTrafficPathName, car));
        root.setTag(std::string(SplineController::kRootTag));
        // With four cars the starts fall at 0, 0.25, 0.5 and 0.75 of the lap.
        const float start = lap * static_cast<float>(car) / static_cast<float>(kTrafficCars);
        for (int marker = 0; marker < markers; ++marker) {
            // Distances run past the lap's end for every car but the first: car 3 starts at 0.75
            // of a lap and its markers go on to nearly 1.75, so `sampleAt` must accept more than
            // one lap. The last marker stops one gap short of the first, since the path is a loop
            // and a marker on the start would double it.
            const float distance = start + lap * static_cast<float>(marker) / static_cast<float>(markers);
            // Three digits keep the order of the names the same as the order of the numbers up to
            // marker 999, which at 12 m spacing is a lap of about 12 km.
            GameObject& node = scene.createObject(fmt::format("{:03}", marker), &root.transform());
            node.transform().setPositionAndRotation(roadPoint(layout, distance, kTrafficLane),
                                                    roadHeading(layout, distance));
        }
        // The lap time follows from the speed: a 1400 m lap at 14 m/s takes 100 s.
        GameObject& traffic = trafficCar(scene, car, lap / kTrafficSpeed);
        traffic.transform().setPositionAndRotation(roadPoint(layout, start, kTrafficLane), roadHeading(layout, start));
    }
}

// Rounding up keeps the gap at or below the spacing: a 1000 m lap needs 83.3 gaps, so it gets 84
// markers about 11.9 m apart. The floor of four leaves a very short lap enough points for a closed
// curve.
int WorldProps::pathMarkers(const TrackLayout& layout) {
    return std::max(4, static_cast<int>(std::ceil(layout.length() / kPathMarkerSpacing)));
}

GameObject& WorldProps::trafficCar(Scene& scene, int index, float lapSeconds) {
    GameObject& car = scene.createObject(fmt::format("{} {}", kTrafficCarName, index));
    const glm::vec4& paint = kTrafficColours[index % 4];
    const Vec3 bodySize{1.8f, 0.8f, 4.2f};
    const Vec3 cabinSize{1.6f, 0.6f, 2.2f};
    // The path places the car, and a kinematic body follows it there: other cars bounce off it,
    // it never leaves its path, and the road below needs no contact with it.
    car.addComponent<Rigidbody>().setIsKinematic(true);
    // The body spans 0.35 to 1.15 in height and the cabin 1.15 to 1.75, so the cabin rests exactly
    // on the body. Changing one height means moving the other box.
    solidBox(scene, "Body", bodySize, paint, {0.0f, 0.75f, 0.0f}, &car.transform());
    solidBox(scene, "Cabin", cabinSize, kWhite, {0.0f, 1.45f, -0.3f}, &car.transform());
    traficAiController& wheels = car.addComponent<traficAiController>();
    // `slots` and `places` are read with the same index and must stay in the same order.
    Ref<GameObject>* slots[] = {&wheels.wheelFr, &wheels.wheelFl, &wheels.wheelRr, &wheels.wheelRl};
    const Vec3 places[] = {{0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, -1.4f}, {-0.9f, 0.35f, -1.4f}};
    const Quat upright = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f));
    for (int i = 0; i < 4; ++i) {
        // The wheel is an unrotated holder and the tyre mesh hangs below it with its own quarter
        // turn about z. Turning the wheel itself would tilt the x axis it spins about.
        GameObject& wheel = scene.createObject(fmt::format("Wheel {}", i), &car.transform());
        wheel.transform().setLocalPosition(places[i]);
        // The tyre's axle lies along the wheel's own x axis, about which the controller spins it.
        prop(scene, "Tyre", MeshBuilder::cylinder(0.35f, 0.25f, 12), kTyre, Vec3(0.0f), &wheel.transform())
            .transform()
            .setLocalRotation(upright);
        *slots[i] = wheel;
    }
    car.addComponent<SplineInterpolator>();
    SplineController& path = car.addComponent<SplineController>();
    path.Duration = lapSeconds;
    path.OrientationMode = SplineController::eOrientationMode::TANGENT;
    path.WrapMode = SplineController::eWrapMode::LOOP;
    TrafficYield& manners = car.addComponent<TrafficYield>();
    // This must agree with the speed behind `lapSeconds`; both come from `kTrafficSpeed`. The half
    // sizes come from the body box, 2.1 long and 0.9 wide, so they follow it if it is resized.
    manners.pathSpeed = kTrafficSpeed;
    manners.halfLength = 0.5f * bodySize.z;
    manners.halfWidth = 0.5f * bodySize.x;
    return car;
}

void WorldProps::buildTrafficSpawners(Scene& scene, const TrackLayout& layout) {
    // The van each spawner sends out: parts placed in the world under a root that the spawner
    // moves to (1, 0, 0); the template itself waits out of sight below the land.
    GameObject& van = scene.createObject("Traffic Van");
    van.transform().setPosition({0.0f, -500.0f, 0.0f});
    const float spawnerFractions[] = {0.1f, 0.62f};
    // Both spawners refer to the one van, which gathers a part for each of their places.
    for (std::size_t i = 0; i < std::size(spawnerFractions); ++i) {
        const float distance = layout.length() * spawnerFractions[i];
        GameObject& part =
            solidBox(scene, fmt::format("Van {}", i), {2.0f, 2.2f, 5.0f}, kWhite, Vec3(0.0f), &van.transform());
        // Subtracting the spawn position cancels the move the spawner makes, so the part ends up
        // at the intended place. For a road point of (100, 5, 50) the local position is (99, 6.1,
        // 50), and with the root at (1, 0, 0) the part stands at (100, 6.1, 50). The 1.1 is half
        // the box's height and sets it on that level.
        part.transform().setLocalPosition(roadPoint(layout, distance + 40.0f, -kVergeOffset) -
                                          aiSpwaner::kSpawnPosition + Vec3(0.0f, 1.1f, 0.0f));
        GameObject& spawner =
            acrossRoad(scene, layout, fmt::format("{} {}", kTrafficSpawnerName, i), "Untagged", distance);
        spawner.addComponent<aiSpwaner>().AiPrefeb = van;
        for (int group = 0; group < 2; ++group) {
            GameObject& parked = scene.createObject(fmt::format("Parked Group {}", group), &spawner.transform());
            for (int slot = 0; slot < 3; ++slot) {
                // The six cars stand in one row, 8 m from centre to centre: group 0 at 20, 28 and
                // 36 m past the trigger, group 1 at 44, 52 and 60 m. Each samples the road at its
                // own distance, so the row follows a bend.
                const float along = distance + 20.0f + 8.0f * static_cast<float>(slot + 3 * group);
                // Made at zero and then posed in world space, because the parent sits under the
                // spawner, which is already placed and turned on the road. The 0.7 lift is half
                // the box's height.
                solidBox(scene, fmt::format("Parked Car {}", slot), {1.8f, 1.4f, 4.2f}, kTrafficColours[slot],
                         Vec3(0.0f), &parked.transform())
                    .transform()
                    .setPositionAndRotation(
                        roadPoint(layout, along, parkedLateral(layout, along)) + Vec3(0.0f, 0.7f, 0.0f),
                        roadHeading(layout, along));
            }
            parked.setActive(false);
        }
    }
}

WorldProps::Built WorldProps::buildSpawnPoints(Scene& scene, const TrackLayout& layout) {
    Built built;
    int index = 0;
    for (const float fraction : spawnFractions()) {
        const float distance = layout.length() * fraction;
        GameObject& point =
            acrossRoad(scene, layout, fmt::format("{} {}", kSpawnPointName, index), SceneTags::kSpawnPoint, distance);
        // Lifts the whole trigger with the point, so its volume begins 0.3 above the road. The
        // marker below is a separate object placed from the road itself and stays down on the
        // surface.
        point.transform().setPosition(point.transform().position() + Vec3(0.0f, kSpawnLift, 0.0f));
        // The pointers do not own the markers; they hold only while the scene keeps those objects.
        built.spawnMarkers.push_back(&prop(scene, fmt::format("{} {}", kSpawnMarkerName, index),
                                           MeshBuilder::box({1.0f, 0.05f, 1.0f}), kMarker,
                                           roadPoint(layout, distance) + Vec3(0.0f, 0.02f, 0.0f)));
        ++index;
    }
    return built;
}

void WorldProps::buildZones(Scene& scene, const TrackLayout& layout) {
    const float lap = layout.length();
    for (const Zone& zone : zones()) {
        // Two zones share the city tag and therefore the same object name, so a lookup by name
        // cannot tell them apart.
        acrossRoad(scene, layout, fmt::format("Zone {}", zone.tag), zone.tag, lap * zone.fraction);
    }
    // Lies between the first spawn point at 0.005 and the first zone at 0.02. On a 2000 m lap a
    // car set down at 10 m meets the start line at 30 m and the city zone at 40 m.
    acrossRoad(scene, layout, "Start Line Trigger", NewBehaviourScript::kStartLineTag, lap * 0.015f);
    // A crest on the coast road where cars come down hard.
    acrossRoad(scene, layout, "Landing", NewBehaviourScript::kCarLandTag, lap * 0.4f);
    // Barrels on the village verge: knocked, they sound and go.
    for (int i = 0; i < 4; ++i) {
        const float distance = lap * 0.6f + 6.0f * static_cast<float>(i);
        // Half the road's width plus 1.5 to the left: 6.5 m from the centre on a 10 m road.
        const Vec3 place = roadPoint(layout, distance, -0.5f * layout.sampleAt(distance).width - 1.5f);
        GameObject& barrel = trigger(scene, fmt::format("Barrel {}", i), NewBehaviourScript::kBarrelHitTag, place,
                                     roadHeading(layout, distance), {1.2f, 1.4f, 1.2f});
        // The drum is a child of the trigger, so whatever moves or removes the barrel takes the
        // visible part along.
        prop(scene, "Drum", MeshBuilder::cylinder(0.5f, 1.2f, 12), kBarrel, Vec3(0.0f, 0.6f, 0.0f),
             &barrel.transform());
    }
}

void WorldProps::buildAnimatedProps(Scene& scene, const Track& track) {
    const TrackLayout& layout = track.layout();
    const float lap = layout.length();
    // A tow cube in the village yard creeping towards its mark; solid, as a crate is.
    Vec3 yard = roadPoint(layout, lap * 0.65f, -kVergeOffset - 10.0f);
    // At 26 m from the centre line the land need not be level with the road, so the height is read
    // from the ground.
    yard.y = track.ground().heightAt(yard.x, yard.z);
    GameObject& mark = scene.createObject("Tow Mark");
    // The mark is 30 m along world z, not along the road, and at the same height as the cube's
    // centre, so the pull is level.
    mark.transform().setPosition(yard + Vec3(0.0f, 0.5f, 30.0f));
    WorldLandmarks::solidBox(scene, "Tow Cube", Vec3(1.0f), kBarrel, yard + Vec3(0.0f, 0.5f, 0.0f))
        .addComponent<carFollowCube>()
        .target = mark;

    // The town's street lamps on the run-off switch on together once the scene starts.
    GameObject& lamps = scene.createObject("Street Lamps");
    for (int i = 0; i < 6; ++i) {
        const float distance = lap * 0.04f + 25.0f * static_cast<float>(i);
        // `post` takes the foot in the parent's space, while `roadPoint` gives world positions.
        // The two agree only while the "Street Lamps" object stays unmoved and unturned at the
        // origin.
        GameObject& lampPost = WorldLandmarks::post(
            scene, fmt::format("Street Lamp {}", i), 0.12f, 5.0f, kSteel,
            roadPoint(layout, distance, -0.5f * layout.sampleAt(distance).width - 2.0f), &lamps.transform());
        // Only the lamps are switched off. Their parent stays on, so the component added to it can
        // run and switch them on.
        lampPost.setActive(false);
    }
    lamps.addComponent<parentActiveChild>();

    // The village inn's sign swings under the bracket of its post, beyond the barrier.
    const float innAt = lap * 0.58f;
    Vec3 innFoot = roadPoint(layout, innAt, -kVergeOffset);
    innFoot.y = track.ground().heightAt(innFoot.x, innFoot.z);
    GameObject& innPost = WorldLandmarks::post(scene, "Inn Sign Post", 0.1f, 3.8f, kSteel, innFoot);
    // Turned before its children are added; their offsets are local, so the bracket and the sign
    // follow the road's heading.
    innPost.transform().setRotation(roadHeading(layout, innAt));
    prop(scene, "Bracket", MeshBuilder::box({1.6f, 0.1f, 0.1f}), kSteel, {0.8f, 1.8f, 0.0f}, &innPost.transform());
    GameObject& innSign = prop(scene, "Inn Sign", MeshBuilder::box({1.4f, 1.0f, 0.1f}), kBarrel, {0.9f, 1.2f, 0.0f},
                               &innPost.transform());
    Animator& swing = innSign.addComponent<Animator>();
    // Each key holds a full pose, so the sign's own place is repeated in all three and only the
    // angle changes. Without it the keys would carry some other position than the one under the
    // bracket.
    const Vec3 at = innSign.transform().localPosition();
    Animator::State state{"Swing", {}, true};
    // The sign tilts from -12 to 12 degrees and back about its x axis, the line of the bracket.
    // The first and last keys are the same pose, so starting over shows no jump.
    for (const auto& [time, degrees] : {std::pair{0.0f, -12.0f}, std::pair{1.0f, 12.0f}, std::pair{2.0f, -12.0f}}) {
        state.keys.push_back({time, at, glm::angleAxis(glm::radians(degrees), Vec3(1.0f, 0.0f, 0.0f)), Vec3(1.0f)});
    }
    swing.states.push_back(std::move(state));
    innSign.addComponent<animatorController>();
}

}  // namespace ss

// The race scenes as the race code and a player meet them: every race has its scene, and each
// holds what the race manager, the waypoints, the AI and the HUD need, wired together; the
// countdown ends with the green light, the HUD reads out the race, the autopilot hands the car
// over and back, and the HUD fits phone, tablet and desktop screens.
#include "RaceSceneTestFixture.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointCircuit.h"
#include "ai/WaypointProgressTracker.h"
#include "content/cars/CarTemplates.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/UiKit.h"
#include "content/race/RaceHud.h"
#include "content/tracks/Circuit.h"
#include "content/tracks/StartLightsGantry.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackLand.h"
#include "content/tracks/TrackScenery.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/HudStartLights.h"
#include "race/RG_FadeTextureOut.h"
#include "race/RG_LevelManager.h"
#include "race/RG_Waypoint.h"
#include "race/RaceSceneAutopilot.h"
#include "race/startLights.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/RG_CarCamera.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace ss::testing {
namespace {

using ::testing::MatchesRegex;

// Adds nothing to the shared fixture but a suite name of its own. Its tests call loadRace
// themselves, or load no race at all, while the content, start and touch fixtures below load
// theirs in SetUp.
class RaceSceneTest : public RaceSceneTestFixture {};

// The loop takes both the number and the name from the race data, so it covers however many races
// the data lists. The two literal names pin the format itself: a zero-based index followed
// directly by the name, with no space or sign between.
TEST_F(RaceSceneTest, EveryRaceOfTheContentHasItsSceneNamedByNumberAndName) {
    EXPECT_EQ(RaceScene::sceneName(data->raceData, 0), "0Harbour");
    for (int race = 0; race < data->raceData.numberOfRaces; ++race) {
        EXPECT_TRUE(engine.scenes().contains(RaceScene::sceneName(data->raceData, race))) << race;
    }
    EXPECT_TRUE(engine.scenes().contains("4Summit"));
}

// One load of each circuit: the objects the race code finds by name and tag, and how they are
// wired. The load time is printed for the record.
class RaceSceneContentTest : public RaceSceneTestFixture, public ::testing::WithParamInterface<int> {
protected:
    // Runs before each parameterised test, so every test gets a freshly loaded scene and none sees
    // what another changed. The steady clock keeps the figure right if the system time is adjusted
    // during the load; no limit is set on it.
    void SetUp() override {
        const auto start = std::chrono::steady_clock::now();
        loadRace(GetParam());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ load     ] %s in %.3f s\n", RaceScene::sceneName(data->raceData, GetParam()).c_str(), seconds);
    }
};

// Builds a second track from the same circuit design and compares the scene with its gates. The
// same waypoint objects must stand at the same index in three lists: the holder's children, the
// manager's Waypoints and the circuit's route.
TEST_P(RaceSceneContentTest, TheManagerHoldsTheWaypointsAsItsOnlyChildrenInDrivingOrder) {
    const Circuit* circuit = RaceScene::circuitOf(data->raceData, GetParam());
    ASSERT_NE(circuit, nullptr);
    const Track track = Track::build(circuit->design);
    RG_SceneManager& race = manager();
    GameObject& holder = race.gameObject();
    ASSERT_NE(holder.getComponent<WaypointCircuit>(), nullptr);
    EXPECT_EQ(race.managerReference.waypointCircut.get(), holder.getComponent<WaypointCircuit>());
    const auto& gates = track.placements().gates();
    // The sizes are asserted, not just expected, because the loop below indexes every list with
    // the same k. A shorter list has to end the test here before it is read past its end.
    ASSERT_EQ(race.TotalWaypoints, static_cast<int>(gates.size()));
    ASSERT_EQ(race.Waypoints.size(), gates.size());
    ASSERT_EQ(holder.transform().children().size(), gates.size());
    const std::vector<Ref<GameObject>>& route = race.managerReference.waypointCircut->Waypoints();
    ASSERT_EQ(route.size(), gates.size());
    for (std::size_t k = 0; k < gates.size(); ++k) {
        GameObject& waypoint = holder.transform().children()[k]->gameObject();
        SCOPED_TRACE(waypoint.name());
        EXPECT_EQ(waypoint.name(), "Waypoint " + std::to_string(k + 1));
        EXPECT_EQ(race.Waypoints[k].get(), &waypoint);
        EXPECT_EQ(route[k].get(), &waypoint);
        EXPECT_EQ(waypoint.tag(), "Waypoint");
        ASSERT_NE(waypoint.getComponent<RG_Waypoint>(), nullptr);
        // Numbers and names count from one while the lists count from zero: the waypoint at k = 0
        // carries number 1 and the name "Waypoint 1".
        EXPECT_EQ(waypoint.getComponent<RG_Waypoint>()->waypointNumber, static_cast<int>(k) + 1);
        const BoxCollider* trigger = waypoint.getComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        // The trigger may be wider than the gate but never narrower, so a car that passes through
        // the gate near its edge still meets the trigger.
        EXPECT_GE(trigger->size.x, gates[k].size.x);
        EXPECT_LT(glm::distance(waypoint.transform().position(), gates[k].pose.position), 1e-3f);
        // Only the player's first target is lit at the start.
        EXPECT_EQ(waypoint.getComponent<MeshRenderer>()->enabled(), k == 0);
    }
    // The lap closes on the last waypoint, not the first: it lies within half a unit of the
    // layout's point at distance zero. Code that uses Waypoints.back() as the place on the start
    // line depends on this.
    EXPECT_LT(glm::distance(race.Waypoints.back()->transform().position(), track.layout().pointAt(0.0f)), 0.5f);
}

// Twelve is the full field. The manager's spawn points and the level manager's markers are
// separate lists read with the same slot index, so both lengths are asserted before the loop.
TEST_P(RaceSceneContentTest, TheGridHasASlotForEveryRacerTheGarageAllows) {
    RG_SceneManager& race = manager();
    ASSERT_EQ(race.spawnPoints.size(), 12u);
    const RG_LevelManager* level = object(RaceScene::kLevelManagerName).getComponent<RG_LevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->spawnPointMesh.size(), 12u);
    for (std::size_t slot = 0; slot < race.spawnPoints.size(); ++slot) {
        EXPECT_EQ(race.spawnPoints[slot]->tag(), SceneTags::kSpawnPoint);
        EXPECT_EQ(race.spawnPoints[slot]->name(), "Spawn Point " + std::to_string(slot + 1));
        EXPECT_FALSE(level->spawnPointMesh[slot]->activeSelf()) << "the level manager hides the markers";
    }
    // A limit above the number of slots would let a race be set up with more cars than it has
    // places for. The limits of all races are checked here, not just that of the loaded one.
    for (const int racers : data->raceData.racerLimit) EXPECT_LE(racers, static_cast<int>(race.spawnPoints.size()));
}

TEST_P(RaceSceneContentTest, CarsTouchTheRoadTheBarriersAndTheLandAndTheAiSeesTheObstacles) {
    ASSERT_NE(object(TrackScenery::kSurfaceColliderName).getComponent<MeshCollider>(), nullptr);
    // What is drawn and what is hit are separate objects: the collider's object takes the drawn
    // one's name with " Collider" added. Renaming the drawn part without the other breaks this
    // lookup.
    GameObject& barriers = object(std::string(TrackScenery::kBarriersName) + " Collider");
    EXPECT_EQ(barriers.tag(), SceneTags::kFence);
    ASSERT_NE(barriers.getComponent<MeshCollider>(), nullptr);
    // A collider with an empty mesh would pass the null check above and still stop nothing.
    EXPECT_FALSE(barriers.getComponent<MeshCollider>()->mesh->vertices.empty());
    ASSERT_NE(object(std::string(TrackScenery::kGroundName) + " Collider").getComponent<MeshCollider>(), nullptr);
    const std::vector<GameObject*> obstacles = engine.scene().findAllWithTag(SceneTags::kObstacle);
    // Without this check, a scene with no obstacles would skip the loop and pass.
    EXPECT_FALSE(obstacles.empty());
    for (const GameObject* obstacle : obstacles) {
        const BoxCollider* box = obstacle->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
    }
    // The opponents steer round what the obstacles carry.
    const GameObject* opponent = CarTemplates::opponentCar(engine, 0);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->getComponent<RG_AIHelper>()->avoidTagName, SceneTags::kObstacle);
}

TEST_P(RaceSceneContentTest, TheHudAndWindowsAreWiredAndTheWindowsWaitForTheFinish) {
    const ManagerReference& hud = manager().managerReference;
    // The list holds pointers to the references, so each is tested for being set before it is
    // followed. This group asks activeSelf, which shows that each object is switched off itself
    // and not merely hidden by an inactive parent.
    for (const Ref<GameObject>* entry : {&hud.first, &hud.second, &hud.third, &hud.raceLostWindow, &hud.pauseWindow,
                                         &hud.raceCompleteWindow, &hud.nextLevelButton, &hud.wrongWayWarning}) {
        ASSERT_TRUE(*entry);
        EXPECT_FALSE((*entry)->activeSelf()) << (*entry)->name();
    }
    // These must really be visible at the start, so the test asks activeInHierarchy, which also
    // fails when some parent is switched off.
    for (const Ref<GameObject>* entry :
         {&hud.racePositionWindow, &hud.pauseButton, &hud.miniMap, &hud.miniMapBorder, &hud.WaypointArrow}) {
        ASSERT_TRUE(*entry);
        EXPECT_TRUE((*entry)->activeInHierarchy()) << (*entry)->name();
    }
    for (const Ref<Text>* label : {&hud.playerPositionText, &hud.playerLapText, &hud.timerText, &hud.completeTime,
                                   &hud.finalStanding, &hud.rewardText}) {
        EXPECT_TRUE(*label);
    }
    EXPECT_EQ(hud.WaypointArrow->name(), RG_SceneManager::kWaypointArrowName);
    // The board has a row for each of the twelve grid slots, whatever the number of cars in this
    // race; the rows left over are hidden once the race runs.
    EXPECT_EQ(hud.positionText.size(), 12u);
    EXPECT_EQ(hud.positionObject.size(), 12u);
    // The objects are named as the scripts name them: after the field, or the operation.
    for (const char* name : {"playerPositionText",
                             "playerLapText",
                             "timerText",
                             "wrongWayWarning",
                             "raceCompleteWindow",
                             "finalStanding",
                             "completeTime",
                             "rewardText",
                             "nextLevelButton",
                             "pauseWindow",
                             "pauseButton",
                             "PauseButton",
                             "RestartButton",
                             "LoadGarageButton",
                             "miniMap",
                             "miniMapBorder",
                             "first",
                             "second",
                             "third",
                             "raceLostWindow"}) {
        // The lookup throws when nothing has the name, and the wrapper turns that into a failure
        // that names the object and lets the loop go on to the rest. "pauseButton" and
        // "PauseButton" are separate entries that differ only in case.
        EXPECT_NO_THROW(object(name)) << name;
    }
    EXPECT_EQ(hud.cameraSwitchButton.get(), nullptr) << "no on-screen controls on a desktop";
}

TEST_P(RaceSceneContentTest, TheSceneHasItsResourcesLightSkyAndEars) {
    // The waypoint template and the timer sound are looked up in the engine's resources, by the
    // names the race manager declares, while the light, the environment and the cameras are looked
    // up in the scene.
    const auto waypoint = engine.resources().find<const GameObject>(RG_SceneManager::kWaypointTemplateName);
    ASSERT_NE(waypoint, nullptr);
    EXPECT_NE(waypoint->getComponent<RG_Waypoint>(), nullptr);
    EXPECT_TRUE(waypoint->getComponent<BoxCollider>()->isTrigger);
    EXPECT_NE(engine.resources().find<const AudioClip>(RG_SceneManager::kRaceTimerSoundName), nullptr);
    EXPECT_NE(engine.scene().findObjectOfType<Light>(), nullptr);
    const RenderEnvironment* environment = engine.scene().findObjectOfType<RenderEnvironment>();
    ASSERT_NE(environment, nullptr);
    EXPECT_NE(environment->fog.mode, FogMode::Off);
    const Camera* main = Camera::main(engine.scene());
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->getComponent<AudioListener>(), nullptr);
    const startLights* lights = object(StartLightsGantry::kDisplayName).getComponent<startLights>();
    ASSERT_NE(lights, nullptr);
    // Other tests follow these references without checking them, so an unset lamp shows up here
    // first.
    EXPECT_TRUE(lights->red && lights->yellow && lights->green);
    EXPECT_TRUE(lights->redSound && lights->yellowSound && lights->greenSound);
    EXPECT_NE(object(RaceScene::kFadeInName).getComponent<RG_FadeTextureOut>(), nullptr);
}

// The flat surfaces take shadows without throwing any (theirs would fall on themselves, and
// would fill the shadow map every frame); what stands on them throws them.
TEST_P(RaceSceneContentTest, WhatStandsOnTheGroundCastsShadowsAndTheGroundOnlyReceivesThem) {
    const std::set<std::string_view> flat = {TrackScenery::kRoadName, TrackScenery::kKerbsName,
                                             TrackScenery::kRunoffName, TrackScenery::kGroundName};
    const std::set<std::string_view> standing = {TrackScenery::kBarriersName, TrackScenery::kSceneryName};
    std::map<std::string_view, int> seen;
    for (MeshRenderer* renderer : engine.scene().findObjectsOfType<MeshRenderer>()) {
        const std::string& name = renderer->gameObject().name();
        if (flat.contains(name)) {
            EXPECT_FALSE(renderer->castShadows) << name;
            EXPECT_TRUE(renderer->receiveShadows) << name;
            // The key is the view held in the set, which points at the scenery's constant, not a
            // view of the renderer's own name. The count therefore stays valid whatever becomes of
            // the object.
            ++seen[*flat.find(name)];
        } else if (standing.contains(name)) {
            EXPECT_TRUE(renderer->castShadows) << name;
            ++seen[*standing.find(name)];
        }
    }
    // Only these three must be present. Kerbs, run-off and scenery are checked where they occur
    // but may be missing. Reading a name that was never counted inserts a zero, which then fails
    // the check.
    for (const std::string_view name :
         {TrackScenery::kRoadName, TrackScenery::kGroundName, TrackScenery::kBarriersName}) {
        EXPECT_GT(seen[name], 0) << name;
    }
}

// The land away from the road hands over to a coarse square of its own from TrackLand::kCoarseFrom
// on, at the same place; the land under the road keeps its full grid all the way.
TEST_P(RaceSceneContentTest, FarLandAwayFromTheRoadIsDrawnCoarse) {
    // Groups the ground renderers by position. The float keys match only when exactly equal, so
    // the two levels of a square must stand at the very same place; the slightest offset would
    // make them look like two squares of one level each.
    std::map<std::array<float, 3>, std::vector<const MeshRenderer*>> squares;
    for (const MeshRenderer* renderer : engine.scene().findObjectsOfType<MeshRenderer>()) {
        if (renderer->gameObject().name() != TrackScenery::kGroundName) continue;
        const Vec3 at = renderer->gameObject().transform().position();
        squares[{at.x, at.y, at.z}].push_back(renderer);
    }
    int coarse = 0, fullOnly = 0;
    for (const auto& [at, levels] : squares) {
        if (levels.size() == 1) {
            EXPECT_EQ(levels[0]->visibleTo, std::numeric_limits<float>::infinity());
            ++fullOnly;
            continue;
        }
        ASSERT_EQ(levels.size(), 2u);
        // The full grid is taken to be the one the scene search returns first. If the two levels
        // were created in the other order, near and far would change places and the range checks
        // would fail.
        const MeshRenderer& near = *levels[0];
        const MeshRenderer& far = *levels[1];
        EXPECT_EQ(near.visibleFrom, 0.0f);
        EXPECT_EQ(near.visibleTo, TrackLand::kCoarseFrom);
        // The far range begins at the very value where the near one ends, so there is no distance
        // at which the square is missing or is drawn twice over a stretch.
        EXPECT_EQ(far.visibleFrom, TrackLand::kCoarseFrom);
        // The coarse mesh must have less than half the indices of the full one: against a full
        // grid of 600, 299 passes and 300 does not.
        EXPECT_LT(far.mesh->indexCount() * 2, near.mesh->indexCount());
        ++coarse;
    }
    // Both kinds of square have to occur, or one branch of the loop would have checked nothing.
    EXPECT_GT(coarse, 0);
    EXPECT_GT(fullOnly, 0);
}

// The end of the range is left out, so this runs races 0 to 4 under the names Race0 to Race4. It
// does not follow numberOfRaces: a race added to the data needs a wider range here.
INSTANTIATE_TEST_SUITE_P(Races, RaceSceneContentTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Race" + std::to_string(info.param); });

// What a load put in the scene: its objects, each mesh's size and each collision mesh's shape.
struct SceneFingerprint {
    std::size_t objects = 0;
    std::vector<std::array<std::size_t, 2>> meshes;  // vertices, indices of each drawn mesh
    std::vector<double> collision;                   // each collision mesh's coordinate sum

    // Compares the members one by one, and the vectors element by element in order. Two scenes
    // with the same meshes found in a different order therefore count as different.
    bool operator==(const SceneFingerprint&) const = default;
};

SceneFingerprint fingerprintOf(const Scene& scene) {
    SceneFingerprint print;
    print.objects = scene.objectCount();
    for (const MeshRenderer* shown : scene.findObjectsOfType<MeshRenderer>()) {
        // A renderer without a mesh is left out of this list, though its object still counts in
        // the total.
        if (shown->mesh) print.meshes.push_back({shown->mesh->vertexCount(), shown->mesh->indexCount()});
    }
    for (const MeshCollider* collider : scene.findObjectsOfType<MeshCollider>()) {
        double sum = 0.0;
        // The weights 1, 2 and 3 make the sum notice swapped axes: (1, 0, 0) gives 1, (0, 1, 0)
        // gives 2 and (0, 0, 1) gives 3. It is added up in double so that small terms are not lost
        // in a long sum.
        for (const Vec3& v : collider->mesh->vertices) sum += static_cast<double>(v.x + 2.0f * v.y + 3.0f * v.z);
        print.collision.push_back(sum);
    }
    return print;
}

// The track is built once a run: loading a race again, after another, reuses it and gives the
// same scene as the first load.
TEST_F(RaceSceneTest, ARaceLoadedAgainAfterAnotherReusesItsTrackAndHoldsTheSameScene) {
    loadRace(1);
    const SceneFingerprint first = fingerprintOf(engine.scene());
    const Circuit* circuit = RaceScene::circuitOf(data->raceData, 1);
    ASSERT_NE(circuit, nullptr);
    // Only the address is kept. Finding the same address after two more loads shows that the track
    // was reused, which equal contents alone would not show.
    const Track* built = &Track::of(engine, *circuit);
    loadRace(3);
    // Shows that the fingerprint can tell two races apart; otherwise the equalities below would
    // prove little.
    EXPECT_NE(fingerprintOf(engine.scene()), first);
    loadRace(1);
    EXPECT_EQ(&Track::of(engine, *circuit), built);
    const SceneFingerprint again = fingerprintOf(engine.scene());
    // Compared field by field, so that a failure says which part of the scene changed.
    EXPECT_EQ(again.objects, first.objects);
    EXPECT_EQ(again.meshes, first.meshes);
    EXPECT_EQ(again.collision, first.collision);
    ASSERT_FALSE(again.collision.empty());
}

// ---- the race as it starts and runs ------------------------------------------------------------

class RaceSceneStartTest : public RaceSceneTestFixture {
protected:
    void SetUp() override { loadRace(0); }
    // The player is always entry 0 of racerInfo. The car is looked up afresh on each call, and
    // at() throws if the list is empty.
    GameObject& playerCar() { return *manager().racerInfo.at(0).racer; }
};

TEST_F(RaceSceneStartTest, TheCountdownEndsAsTheGreenLightComesOn) {
    GameObject& green = object("green");
    GameObject& display = object(StartLightsGantry::kDisplayName);
    double releasedAt = -1.0, greenAt = -1.0;
    const double start = engine.time().time();
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        // The "green" object covers the lamp, so the light is on once the object is inactive. The
        // -1 start value means not seen yet: only the first frame is recorded, and an event that
        // never comes leaves -1 to fail the check below.
        if (greenAt < 0.0 && !green.activeSelf()) greenAt = engine.time().time() - start;
        if (releasedAt < 0.0 && manager().countUp) releasedAt = engine.time().time() - start;
    }
    // Times are read only after a whole frame, so each can be late by up to a frame; the margin of
    // two frames allows for that.
    EXPECT_NEAR(greenAt, StartLightsGantry::greenLightAt(), 2.0 * kFrame);
    EXPECT_NEAR(releasedAt, greenAt, 2.0 * kFrame);
    EXPECT_FALSE(display.activeSelf()) << "the display takes itself down after the green";
    EXPECT_EQ(engine.scene().findIncludingInactive(RaceScene::kFadeInName), nullptr) << "the fade from black is over";
}

TEST_F(RaceSceneStartTest, TheHudReadsOutPositionLapAndARunningClock) {
    untilReleased();
    const ManagerReference& hud = manager().managerReference;
    EXPECT_EQ(hud.playerLapText->text(), "Lap     1 / 3");
    EXPECT_THAT(hud.playerPositionText->text(), MatchesRegex("[1-4]/4"));
    const std::string before = hud.timerText->text();
    seconds(1.0f);
    // The clock starts at the release and one second has run, so rounding to whole frames can
    // leave it on either side of 00:01.000. Both 00:00 and 00:01 are accepted.
    EXPECT_THAT(hud.timerText->text(), MatchesRegex("00:0[01]\\.[0-9]{3}"));
    EXPECT_NE(hud.timerText->text(), before);
    int shownRows = 0;
    for (const Ref<Text>& row : hud.positionText) shownRows += row->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownRows, 4);
    EXPECT_THAT(hud.positionText[0]->text(), MatchesRegex("1   .+"));
}

// The display over the grid can stand behind the HUD in the chase view: the HUD shows the same
// lamps, lit as the display's are, frame by frame, and goes when the display goes.
TEST_F(RaceSceneStartTest, TheHudShowsTheStartLightsLitAsTheDisplayOverTheGridIs) {
    GameObject& strip = object(RaceHud::kStartLightsName);
    const HudStartLights& mirror = *strip.getComponent<HudStartLights>();
    const startLights& display = *object(StartLightsGantry::kDisplayName).getComponent<startLights>();
    // The order has to match that of the strip's lamps, since one index serves both: 0 red, 1
    // yellow, 2 green.
    const Ref<GameObject>* covers[3] = {&display.red, &display.yellow, &display.green};
    bool everLit[3] = {false, false, false};
    for (int frame = 0; frame < 60 * 8 && strip.activeSelf(); ++frame) {
        frames(1);
        // The strip can go during the frame just run. Its lamps are then no longer compared, as
        // they need not follow the display any more.
        if (!strip.activeSelf()) break;
        for (int lamp = 0; lamp < 3; ++lamp) {
            const bool lit = !(*covers[lamp])->activeSelf();
            EXPECT_EQ(mirror.lamps[static_cast<std::size_t>(lamp)]->activeSelf(), lit)
                << "lamp " << lamp << ", frame " << frame;
            everLit[lamp] = everLit[lamp] || lit;
        }
    }
    EXPECT_FALSE(strip.activeSelf());
    EXPECT_FALSE(display.gameObject().activeInHierarchy());
    // A strip and a display that both stayed dark would agree in every frame, so each lamp must
    // also have been lit at least once.
    EXPECT_TRUE(everLit[0] && everLit[1] && everLit[2]);
}

// The arrow floats over the car for the chase view; from the helmet it would stand over the bonnet.
TEST_F(RaceSceneStartTest, TheWaypointArrowShowsInTheChaseViewOnly) {
    seconds(0.5f);
    const GameObject& seen = object(RG_CarCamera::kPlayerArrowName);
    // The arrow seen by the player is a child of the one the manager holds, so the view can hide
    // it without switching the manager's own object off.
    ASSERT_EQ(seen.transform().parent(), &manager().managerReference.WaypointArrow->transform());
    RG_CarCamera& rig = *object(CarTemplates::kCameraRigName).getComponent<RG_CarCamera>();
    EXPECT_TRUE(seen.activeInHierarchy());
    rig.CycleCamera();
    frames(2);
    EXPECT_FALSE(seen.activeInHierarchy());
    rig.CycleCamera();
    frames(2);
    EXPECT_TRUE(seen.activeInHierarchy());
}

TEST_F(RaceSceneStartTest, TheGridCameraStepsAsideForTheCarsChaseView) {
    GameObject& grid = object(RaceScene::kGridCameraName);
    EXPECT_TRUE(grid.activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(grid.activeSelf());
    const Camera* main = Camera::main(engine.scene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), CarTemplates::kChaseCameraName);
}

TEST_F(RaceSceneStartTest, TheAutopilotTakesTheCarAtTheReleaseAndGivesItBack) {
    RaceSceneAutopilot& autopilot = *manager().gameObject().getComponent<RaceSceneAutopilot>();
    seconds(0.5f);
    // The autopilot is switched on during the countdown on purpose: it must accept the order at
    // once but leave the car's AI off until the release.
    ASSERT_TRUE(autopilot.callOperation(RaceSceneAutopilot::kOnOperation));
    const RacerInfo& player = manager().racerInfo.at(0);
    frames(1);
    EXPECT_FALSE(player.aIController->enabled()) << "the car waits for the release like the others";
    untilReleased();
    frames(1);
    EXPECT_TRUE(autopilot.driving());
    EXPECT_TRUE(player.aIController->enabled());
    EXPECT_TRUE(player.waypointController->enabled());
    EXPECT_TRUE(player.aIHelper->enabled()) << "it drives as an opponent in the same car";
    EXPECT_FALSE(manager().playerController->enabled());
    const Vec3 from = playerCar().transform().position();
    // Longer than the helper waits for a waypoint: passing them, the car is never put back.
    float longestFrameMove = 0.0f;
    for (float t = 0.0f; t < player.aIHelper->resetAfter + 5.0f; t += kFrame) {
        const Vec3 before = playerCar().transform().position();
        frames(1);
        longestFrameMove = std::max(longestFrameMove, glm::distance(playerCar().transform().position(), before));
    }
    // The distance is measured in a straight line from the start, so a car circling on the spot
    // would not reach it. The limit on a single frame's move catches a car being put back, which
    // would show as one long jump.
    EXPECT_GT(glm::distance(playerCar().transform().position(), from), 200.0f) << "the car drives itself";
    EXPECT_LT(longestFrameMove, 2.0f);
    EXPECT_LT(player.aIHelper->timer, player.aIHelper->resetAfter - 5.0f);

    ASSERT_TRUE(autopilot.callOperation(RaceSceneAutopilot::kOffOperation));
    frames(1);
    EXPECT_FALSE(player.aIController->enabled());
    EXPECT_FALSE(player.waypointController->enabled());
    EXPECT_FALSE(player.aIHelper->enabled());
    EXPECT_TRUE(manager().playerController->enabled());
}

TEST_F(RaceSceneStartTest, TheMapShowsEveryCarAndTheBoardThePlayersRow) {
    untilReleased();
    frames(1);
    const GameObject& map = object("miniMap");
    int dots = 0;
    for (const Transform* child : map.transform().children()) {
        const RectTransform* dot = child->gameObject().getComponent<RectTransform>();
        if (!child->gameObject().activeSelf()) continue;
        ++dots;
        EXPECT_GT(dot->anchorMin.x, 0.0f);
        EXPECT_LT(dot->anchorMin.x, 1.0f);
        EXPECT_GT(dot->anchorMin.y, 0.0f);
        EXPECT_LT(dot->anchorMin.y, 1.0f);
    }
    EXPECT_EQ(dots, 4);
    const ManagerReference& hud = manager().managerReference;
    // Positions count from one and rows from zero: a player in third place is looked for in row 2.
    const int playerRow = manager().racerInfo[0].position - 1;
    EXPECT_EQ(hud.positionText.at(static_cast<std::size_t>(playerRow))->colour, UiKit::Palette{}.accent);
}

// The HUD's panels lie on the screen and clear of each other on a desktop window, a phone held
// sideways and a 4:3 tablet; the windows fit too.
TEST_F(RaceSceneStartTest, TheHudFitsPhoneTabletAndDesktopScreens) {
    const std::vector<std::string> hud{"racePositionWindow", std::string(RaceHud::kInfoPanelName), "pauseButton",
                                       "miniMap"};
    const std::vector<std::string> windows{"raceCompleteWindow", "pauseWindow", "first"};
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{screen.x, screen.y}));
        video->setDrawableSize(screen);
        frames(1);
        std::vector<std::array<glm::vec2, 4>> placed;
        // Checks that a panel lies within the screen and hands back its corners. The HUD panels'
        // corners are kept for the overlap check; those of the windows are dropped, since windows
        // may cover the HUD and each other.
        const auto onScreen = [&](const std::string& name) {
            const auto corners = RectTransform::of(object(name)).worldCorners();
            EXPECT_GE(corners[0].x, 0.0f) << name;
            EXPECT_GE(corners[0].y, 0.0f) << name;
            EXPECT_LE(corners[2].x, static_cast<float>(screen.x)) << name;
            EXPECT_LE(corners[2].y, static_cast<float>(screen.y)) << name;
            return corners;
        };
        for (const std::string& name : hud) placed.push_back(onScreen(name));
        for (std::size_t a = 0; a < placed.size(); ++a) {
            // Starting at a + 1 takes each pair once and never a panel with itself: four panels
            // give six pairs.
            for (std::size_t b = a + 1; b < placed.size(); ++b) {
                // Two panels are apart when one ends before the other begins on either axis. Edges
                // that just touch count as apart: one ending at x = 300 and another starting at
                // 300 pass.
                const bool apart = placed[a][2].x <= placed[b][0].x || placed[b][2].x <= placed[a][0].x ||
                                   placed[a][2].y <= placed[b][0].y || placed[b][2].y <= placed[a][0].y;
                EXPECT_TRUE(apart) << hud[a] << " overlaps " << hud[b];
            }
        }
        for (const std::string& name : windows) onScreen(name);
    }
}

class RaceSceneTouchTest : public RaceSceneTestFixture {
protected:
    void SetUp() override {
        // Set before the load, so that the scene is already loaded for a touch device.
        input->setTouchDevice(true);
        loadRace(0);
    }
};

TEST_F(RaceSceneTouchTest, TheOnScreenControlsComeWithTheirCameraButtonAndTheMapMakesRoomForIt) {
    EXPECT_TRUE(object(CarInputControls::kName).activeSelf());
    const ManagerReference& hud = manager().managerReference;
    ASSERT_TRUE(hud.cameraSwitchButton);
    EXPECT_EQ(hud.cameraSwitchButton->name(), CarInputControls::kCameraSwitchButtonName);
    frames(1);
    const auto map = RectTransform::of(object("miniMap")).worldCorners();
    const auto camera = RectTransform::of(*hud.cameraSwitchButton).worldCorners();
    // Screen y grows upwards, so the map's top edge, corner 2, is compared with the button's
    // bottom edge, corner 0.
    EXPECT_LE(map[2].y, camera[0].y) << "the map sits below the camera button";
}

}  // namespace
}  // namespace ss::testing

// The free-drive world as a player meets it: a long road through town, coast and village with
// solid traffic going round on smooth paths, the player's car on a spawn point, the respawn
// button, the sound zones it drives through and the single-player controls.
#include "content/GameContentNames.h"
#include "content/cars/CarTemplates.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/GameSounds.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackLayout.h"
#include "content/world/FreeDriveScene.h"
#include "content/world/WorldLandmarks.h"
#include "content/world/WorldProps.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "race/RG_LevelManager.h"
#include "support/VehicleFixture.h"
#include "vehicle/CarAudio.h"
#include "world/FreeDriveControls.h"
#include "world/NewBehaviourScript.h"
#include "world/Respwaner.h"
#include "world/SplineInterpolator.h"
#include "world/TrafficYield.h"
#include "world/aiSpwaner.h"
#include "world/ferisWheel.h"
#include "world/spawnee.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace ss::testing {
namespace {

class FreeDriveSceneTest : public VehicleFixture {
protected:
    FreeDriveSceneTest()
        : data(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames())) {
        const GameSounds& clips = sounds();
        for (std::string_view name : clips.names())
            engine.resources().add<const AudioClip>(std::string(name), clips.find(name));
        CarTemplates::build(engine, data);
        engine.scenes().add(std::string(FreeDriveScene::kName),
                            [this](Scene& scene) { FreeDriveScene::build(scene, data); });
    }

    void load(std::string_view gameMode) {
        store->setString(prefs_keys::gameMode(), gameMode);
        ASSERT_TRUE(engine.loadScene(FreeDriveScene::kName));
        steps(2);
    }
    GameObject& find(std::string_view name) {
        GameObject* object = engine.scene().find(name);
        if (!object) throw std::logic_error(fmt::format("no object named {}", name));
        return *object;
    }
    GameObject& car() {
        GameObject* found = FreeDriveScene::playerCar(engine.scene());
        if (!found) throw std::logic_error("no player's car");
        return *found;
    }
    float distanceToNearestSpawnPoint(const Vec3& point) {
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < WorldProps::spawnFractions().size(); ++i) {
            const Vec3 spawn = find(fmt::format("{} {}", WorldProps::kSpawnPointName, i)).transform().position();
            nearest = std::min(nearest, glm::length(point - spawn));
        }
        return nearest;
    }
    // The car at rest on the road `shortOf` metres before `distance` along it, facing along it.
    void placeCar(float distance, float shortOf) {
        const float at = distance - shortOf;
        car().transform().setPositionAndRotation(WorldProps::roadPoint(layout, at) + Vec3(0.0f, 0.05f, 0.0f),
                                                 WorldProps::roadHeading(layout, at));
        Rigidbody& body = *car().getComponent<Rigidbody>();
        body.setVelocity(Vec3(0.0f));
        body.setAngularVelocity(Vec3(0.0f));
    }
    float along(const GameObject& object) const { return layout.project(object.transform().position()).distance; }
    // Full throttle until the car is `beyond` metres past `distance` along the road.
    void driveUntilPast(float distance, float beyond) {
        input->holdAxis(Input::kVertical, 1.0f);
        for (int i = 0; i < 50 * 15 && along(car()) < distance + beyond; ++i) steps(1);
        input->freeAxis(Input::kVertical);
        ASSERT_GE(along(car()), distance + beyond) << "the car never got there";
    }

    // The sources playing `clip`, anywhere in the scene.
    int playing(std::string_view clip) {
        int count = 0;
        for (const AudioSource* source : engine.scene().findObjectsOfType<AudioSource>()) {
            if (source->isPlaying() && source->clip() && source->clip()->name() == clip) ++count;
        }
        return count;
    }
    template <typename T>
    T& control(std::string_view name) {
        return *find(name).getComponent<T>();
    }

    const TrackLayout layout = TrackLayout::fromDesign(FreeDriveScene::design());
    GameData data;

private:
    // Synthesized once for every test of the run.
    static const GameSounds& sounds() {
        static const GameSounds made = GameSounds::build(Log{});
        return made;
    }
};

TEST(FreeDriveDesign, TheRoadIsOverThreeKilometresLongAndClimbsIntoHills) {
    const TrackLayout layout = TrackLayout::fromDesign(FreeDriveScene::design());
    EXPECT_GE(layout.length(), 3000.0f);
    float highest = 0.0f;
    for (const TrackLayout::Sample& sample : layout.samples()) highest = std::max(highest, sample.position.y);
    EXPECT_GT(highest, 15.0f);
}

TEST_F(FreeDriveSceneTest, TheGarageOpenWorldNameIsThisScene) {
    EXPECT_EQ(data.garageSettings.openWorldName, FreeDriveScene::kName);
}

TEST_F(FreeDriveSceneTest, ThePlayersCarStartsOnTheFirstSpawnPoint) {
    load(prefs_values::singlePlayer);
    EXPECT_EQ(car().tag(), SceneTags::kPlayer);
    EXPECT_LT(distanceToNearestSpawnPoint(car().transform().position()), 1.0f);
    steps(60);
    // Standing on the road, not fallen through it.
    const TrackLayout::Projection where = layout.project(car().transform().position());
    EXPECT_LT(std::abs(where.lateral), 3.0f);
    EXPECT_GT(where.height, -0.5f);
}

TEST_F(FreeDriveSceneTest, TrafficCarsMoveAlongTheirPaths) {
    load(prefs_values::singlePlayer);
    for (int i = 0; i < WorldProps::kTrafficCars; ++i) {
        GameObject& traffic = find(fmt::format("{} {}", WorldProps::kTrafficCarName, i));
        const Vec3 before = traffic.transform().position();
        steps(180);
        const float moved = glm::length(traffic.transform().position() - before);
        EXPECT_GT(moved, 0.5f * WorldProps::kTrafficSpeed * 3.0f) << traffic.name();
        EXPECT_LT(moved, 2.0f * WorldProps::kTrafficSpeed * 3.0f) << traffic.name();
    }
}

// Every path runs round the whole road in its lane, between the markers as well as through them:
// the cars neither cut the bends nor leave the road surface.
TEST_F(FreeDriveSceneTest, TrafficPathsKeepToTheirLaneAllRoundTheRoad) {
    load(prefs_values::singlePlayer);
    for (int i = 0; i < WorldProps::kTrafficCars; ++i) {
        const SplineInterpolator& path =
            *find(fmt::format("{} {}", WorldProps::kTrafficCarName, i)).getComponent<SplineInterpolator>();
        SCOPED_TRACE(path.gameObject().name());
        // Lead-in, the markers, the closing node and the lead-out.
        ASSERT_EQ(path.mNodes.size(), static_cast<std::size_t>(WorldProps::pathMarkers(layout) + 3));
        float worst = 0.0f, covered = 0.0f;
        for (int segment = 1; segment + 2 < static_cast<int>(path.mNodes.size()); ++segment) {
            for (const float u : {0.0f, 0.25f, 0.5f, 0.75f}) {
                const Vec3 point = path.GetHermiteInternal(segment, u);
                const Vec3 lane =
                    WorldProps::roadPoint(layout, layout.project(point).distance, WorldProps::kTrafficLane);
                worst = std::max(worst, glm::distance(point, lane));
            }
            covered += glm::distance(path.mNodes[static_cast<std::size_t>(segment)].Point,
                                     path.mNodes[static_cast<std::size_t>(segment + 1)].Point);
        }
        EXPECT_LT(worst, 0.2f) << "metres off the lane";
        EXPECT_GT(covered, 0.95f * layout.length()) << "one pass is the whole road";
    }
}

// A traffic car is solid: the player's car driving at it head-on in its lane (the traffic car
// stops for it) stops against it instead of passing through, and the traffic car keeps to its
// path.
TEST_F(FreeDriveSceneTest, ThePlayersCarRunsIntoATrafficCarInsteadOfThroughIt) {
    load(prefs_values::singlePlayer);
    GameObject& traffic = find(fmt::format("{} 1", WorldProps::kTrafficCarName));
    const float ahead = along(traffic) + 40.0f;
    car().transform().setPositionAndRotation(
        WorldProps::roadPoint(layout, ahead, WorldProps::kTrafficLane) + Vec3(0.0f, 0.05f, 0.0f),
        glm::angleAxis(glm::radians(180.0f), math::kUp) * WorldProps::roadHeading(layout, ahead));
    input->holdAxis(Input::kVertical, 1.0f);
    float nearest = std::numeric_limits<float>::infinity(), worstLane = 0.0f, mostThrough = -1000.0f;
    for (int i = 0; i < 50 * 6; ++i) {
        steps(1);
        nearest = std::min(nearest, glm::distance(car().transform().position(), traffic.transform().position()));
        const float lane = std::abs(layout.project(car().transform().position()).lateral - WorldProps::kTrafficLane);
        if (lane < 1.5f) mostThrough = std::max(mostThrough, along(traffic) - along(car()));
        const TrafficYield* manners = traffic.getComponent<TrafficYield>();
        if (!manners || !manners->passing()) {  // going round it leaves the lane on purpose
            worstLane = std::max(
                worstLane, std::abs(layout.project(traffic.transform().position()).lateral - WorldProps::kTrafficLane));
        }
    }
    input->freeAxis(Input::kVertical);
    EXPECT_LT(nearest, 5.0f) << "the player's car never reached the traffic car";
    EXPECT_LT(mostThrough, -3.5f) << "the player's car drove through the traffic car";
    EXPECT_LT(worstLane, 0.3f) << "the traffic car was knocked off its path";
}

// A traffic car coming up behind the player's car, stopped in its lane, slows and waits short of
// it, then goes round it on the other side of the road and back into its lane: it never touches
// it, let alone carries it along (as it once did for 7 to 10 s).
TEST_F(FreeDriveSceneTest, TrafficWaitsBehindAStoppedCarAndGoesRoundItWithoutTouchingIt) {
    load(prefs_values::singlePlayer);
    GameObject& traffic = find(fmt::format("{} 0", WorldProps::kTrafficCarName));
    const float stopped = along(traffic) + 30.0f;
    car().transform().setPositionAndRotation(
        WorldProps::roadPoint(layout, stopped, WorldProps::kTrafficLane) + Vec3(0.0f, 0.05f, 0.0f),
        WorldProps::roadHeading(layout, stopped));
    steps(10);  // settled on its wheels
    const Vec3 parked = car().transform().position();
    const Rigidbody& body = *car().getComponent<Rigidbody>();
    float fastest = 0.0f, moved = 0.0f, nearest = std::numeric_limits<float>::infinity(), slowest = 1000.0f;
    Vec3 last = traffic.transform().position();
    for (int i = 0; i < 50 * 30; ++i) {
        steps(1);
        fastest = std::max(fastest, glm::length(body.velocity()));
        moved = std::max(moved, glm::distance(car().transform().position(), parked));
        nearest = std::min(nearest, glm::distance(car().transform().position(), traffic.transform().position()));
        slowest = std::min(slowest, glm::distance(traffic.transform().position(), last) * 50.0f);
        last = traffic.transform().position();
    }
    EXPECT_LT(fastest, 1.0f) << "metres per second: the player's car was pushed";
    EXPECT_LT(moved, 0.3f) << "metres: the player's car was carried along";
    EXPECT_GT(nearest, 5.0f) << "metres between the two cars' centres: they touched";
    EXPECT_LT(slowest, 0.5f) << "the traffic car never waited";
    EXPECT_GT(along(traffic), stopped + 30.0f) << "the traffic car never went round";
    EXPECT_LT(std::abs(layout.project(traffic.transform().position()).lateral - WorldProps::kTrafficLane), 0.3f)
        << "the traffic car did not come back into its lane";
}

// Every car a traffic spawner parks stands on the verge: clear of the road the traffic drives on
// and of the barrier behind it.
TEST_F(FreeDriveSceneTest, ParkedCarsStandOnTheVergeBetweenTheRoadAndTheBarrier) {
    load(prefs_values::singlePlayer);
    const Track track = Track::build(FreeDriveScene::design());
    const auto& samples = track.layout().samples();
    const auto nearestSample = [&](float distance) {
        const auto next = std::lower_bound(samples.begin(), samples.end(), distance,
                                           [](const TrackLayout::Sample& s, float d) { return s.distance < d; });
        return static_cast<std::size_t>(
            std::min(next - samples.begin(), static_cast<std::ptrdiff_t>(samples.size() - 1)));
    };
    constexpr float kHalfWidth = 0.9f;
    int checked = 0;
    for (int spawner = 0; spawner < 2; ++spawner) {
        Transform& root = find(fmt::format("{} {}", WorldProps::kTrafficSpawnerName, spawner)).transform();
        for (std::size_t group = 0; group < root.childCount(); ++group) {
            Transform& parked = root.child(group);
            for (std::size_t slot = 0; slot < parked.childCount(); ++slot) {
                const TrackLayout::Projection where = layout.project(parked.child(slot).position());
                const std::size_t sample = nearestSample(where.distance);
                const float side = where.lateral < 0.0f ? -1.0f : 1.0f;
                const float barrier = std::abs(track.corridor().barrierLateral(
                    sample, side < 0.0f ? RoadCorridor::Side::Left : RoadCorridor::Side::Right));
                SCOPED_TRACE(fmt::format("spawner {} group {} car {}: {:.1f} m from the centre line", spawner, group,
                                         slot, where.lateral));
                EXPECT_GT(std::abs(where.lateral) - kHalfWidth, 0.5f * samples[sample].width) << "on the road";
                EXPECT_LT(std::abs(where.lateral) + kHalfWidth, barrier)
                    << "in the barrier, whose face is at " << barrier;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 12);
}

// The cars a traffic spawner parks are solid: driving at one stops short of it. (Moved out onto
// the road, so that nothing but the parked car is in the way.)
TEST_F(FreeDriveSceneTest, ThePlayersCarCannotDriveThroughAParkedCar) {
    load(prefs_values::singlePlayer);
    GameObject& group = find(fmt::format("{} 0", WorldProps::kTrafficSpawnerName)).transform().child(0).gameObject();
    group.setActive(true);
    Transform& parked = group.transform().child(0);
    const float parkedAt = along(parked.gameObject());
    parked.setPositionAndRotation(WorldProps::roadPoint(layout, parkedAt) + Vec3(0.0f, 0.7f, 0.0f),
                                  WorldProps::roadHeading(layout, parkedAt));
    placeCar(parkedAt, 20.0f);
    Vec3 towards = parked.position() - car().transform().position();
    towards.y = 0.0f;
    car().transform().setRotation(math::lookRotation(glm::normalize(towards), math::kUp));
    input->holdAxis(Input::kVertical, 1.0f);
    float nearest = glm::length(towards);
    for (int i = 0; i < 50 * 4; ++i) {
        steps(1);
        nearest = std::min(nearest, glm::distance(car().transform().position(), parked.position()));
    }
    input->freeAxis(Input::kVertical);
    EXPECT_GT(along(car()), parkedAt - 8.0f) << "the car never got there";
    // Nose to tail the two centres stay a car's length apart.
    EXPECT_GT(nearest, 3.5f) << "the car drove into the parked car";
    EXPECT_LT(along(car()), parkedAt) << "the car drove through the parked car";
}

TEST_F(FreeDriveSceneTest, TheRespawnButtonPutsTheCarBackOnASpawnPoint) {
    load(prefs_values::singlePlayer);
    car().transform().setPosition({300.0f, 40.0f, -200.0f});
    steps(1);
    find(FreeDriveScene::kRespawnButtonName).getComponent<Button>()->onClick.invoke();
    steps(1);
    EXPECT_LT(distanceToNearestSpawnPoint(car().transform().position()), 1.0f);
}

// The level manager keeps hold of what it hid, which the scene no longer finds by name.
TEST_F(FreeDriveSceneTest, SinglePlayerShowsTheOpenWorldControlsAndHidesTheSpawnMarkers) {
    load(prefs_values::singlePlayer);
    const RG_LevelManager& level = *find("Level Manager").getComponent<RG_LevelManager>();
    EXPECT_TRUE(level.openWorldManager->activeSelf());
    EXPECT_TRUE(level.pauseText->activeSelf());
    EXPECT_TRUE(level.restartButton->activeSelf());
    ASSERT_EQ(level.spawnPointMesh.size(), WorldProps::spawnFractions().size());
    for (const Ref<GameObject>& marker : level.spawnPointMesh) EXPECT_FALSE(marker->activeSelf());
}

// The pause button, the pause key and a controller's Start hold the world still under the pause
// window; Resume lets it go, and Garage takes the player back to the garage at normal speed.
TEST_F(FreeDriveSceneTest, PausingShowsThePauseWindowWhoseGarageButtonLeavesForTheGarage) {
    engine.scenes().add("Garage", [](Scene&) {});
    load(prefs_values::singlePlayer);
    GameObject& window = *find(FreeDriveScene::kHudName).getComponent<FreeDriveControls>()->pauseWindow;
    EXPECT_EQ(window.name(), "pauseWindow");
    EXPECT_FALSE(window.activeSelf());
    const auto press = [&](std::string_view key) {
        inputSystem.inject([key](Input& in) { in.keyDown(key); });
        steps(1);
        inputSystem.inject([key](Input& in) { in.keyUp(key); });
        steps(1);
    };
    for (std::string_view key : {std::string_view(data.inputData.pauseKey), FreeDriveControls::kPauseButton}) {
        SCOPED_TRACE(key);
        press(key);
        EXPECT_TRUE(window.activeSelf());
        EXPECT_EQ(engine.time().timeScale(), 0.0f);
        find("PauseButton").getComponent<Button>()->onClick.invoke();  // Resume
        EXPECT_FALSE(window.activeSelf());
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
    }
    find(FreeDriveScene::kPauseTextName).getComponent<Button>()->onClick.invoke();
    ASSERT_TRUE(window.activeSelf());
    find("LoadGarageButton").getComponent<Button>()->onClick.invoke();
    steps(1);
    EXPECT_EQ(engine.activeSceneName(), "Garage");
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// The sound panel starts folded away and the sound button unfolds and folds it; with the touch
// controls the button and the panel stand clear of the on-screen camera button.
TEST_F(FreeDriveSceneTest, TheSoundButtonUnfoldsAndFoldsTheSoundPanelClearOfTheCameraButton) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch controls" : "keyboard");
        input->setTouchDevice(touch);
        load(prefs_values::singlePlayer);
        GameObject& panel = *find(FreeDriveScene::kHudName).getComponent<FreeDriveControls>()->soundPanel;
        EXPECT_EQ(panel.name(), FreeDriveScene::kSoundPanelName);
        EXPECT_FALSE(panel.activeSelf());
        Button& button = *find("SoundButton").getComponent<Button>();
        button.onClick.invoke();
        EXPECT_TRUE(panel.activeInHierarchy());
        if (touch) {
            steps(1);
            const auto camera = RectTransform::of(find(CarInputControls::kCameraSwitchButtonName)).worldCorners();
            for (GameObject* placed : {&button.gameObject(), &panel}) {
                const auto corners = RectTransform::of(*placed).worldCorners();
                const bool apart = corners[2].x <= camera[0].x || camera[2].x <= corners[0].x ||
                                   corners[2].y <= camera[0].y || camera[2].y <= corners[0].y;
                EXPECT_TRUE(apart) << placed->name() << " covers the camera button";
            }
        }
        button.onClick.invoke();
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST_F(FreeDriveSceneTest, AnotherModeHidesThePauseTextAndTheRestartButton) {
    load(prefs_values::multiplayer);
    const RG_LevelManager& level = *find("Level Manager").getComponent<RG_LevelManager>();
    EXPECT_FALSE(level.openWorldManager->activeSelf());
    EXPECT_FALSE(level.pauseText->activeSelf());
    EXPECT_FALSE(level.restartButton->activeSelf());
}

// The car's own source carries the ambience of the last zone it drove into, looping, until it
// drives into another; the seagull and the boat horn call once over it. The first zone is
// reached from the start, the others from a short run-up.
TEST_F(FreeDriveSceneTest, DrivingIntoAZoneLoopsItsAmbienceOnTheCarUntilTheNextZone) {
    struct Heard {
        std::string_view tag;
        std::string_view ambience;  // looping on the car's source afterwards
        bool calls;                 // a one-shot sounds on entry
    };
    const std::vector<Heard> table{{NewBehaviourScript::kCitySoundTag, GameSounds::kAmbienceCity, false},
                                   {NewBehaviourScript::kOceanSoundTag, GameSounds::kAmbienceOcean, false},
                                   {NewBehaviourScript::kSeagullSoundTag, GameSounds::kAmbienceOcean, true},
                                   {NewBehaviourScript::kBoatHornTag, GameSounds::kAmbienceOcean, true},
                                   {NewBehaviourScript::kVillageSoundTag, GameSounds::kAmbienceVillage, false}};
    load(prefs_values::singlePlayer);
    const AudioSource& source = *car().getComponent<NewBehaviourScript>()->aSource;
    // On the car, on a child of its own that the sound panel's surroundings controls rule.
    ASSERT_EQ(&source, find(FreeDriveScene::kEnvironmentSoundName).getComponent<AudioSource>());
    ASSERT_EQ(&source.transform().parent()->gameObject(), &car());
    const AudioSourceId voice = source.deviceSource();
    EXPECT_FALSE(audio->isPlaying(voice));
    bool first = true;
    for (const WorldProps::Zone& zone : WorldProps::zones()) {
        SCOPED_TRACE(std::string(zone.tag));
        const auto heard = std::find_if(table.begin(), table.end(), [&](const Heard& h) { return h.tag == zone.tag; });
        ASSERT_NE(heard, table.end());
        const float distance = layout.length() * zone.fraction;
        if (!first) placeCar(distance, 15.0f);
        first = false;
        const AudioClipPtr before = audio->settings(voice).clip;
        driveUntilPast(distance, 3.0f);
        const AudioClipPtr now = audio->settings(voice).clip;
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->name(), heard->ambience);
        EXPECT_EQ(audio->oneShotCount(voice), heard->calls ? 1u : 0u);
        if (heard->calls) {
            EXPECT_EQ(now, before) << "a call leaves the ambience as it was";
        }
        // Out of the zone again, the ambience goes on.
        driveUntilPast(distance, 12.0f);
        EXPECT_EQ(audio->settings(voice).clip, now);
        EXPECT_TRUE(audio->settings(voice).looping);
        EXPECT_TRUE(audio->isPlaying(voice));
    }
}

// One drive past a traffic spawner sends one van, though the car's body and its damage trigger
// each report the spawner's volume.
TEST_F(FreeDriveSceneTest, OneDrivePastASpawnerSendsOneVan) {
    load(prefs_values::singlePlayer);
    const GameObject& spawner = find(fmt::format("{} 0", WorldProps::kTrafficSpawnerName));
    const float at = along(spawner);
    placeCar(at, 20.0f);
    driveUntilPast(at, 10.0f);
    int vans = 0;
    for (const Transform* root : engine.scene().roots()) {
        if (root->gameObject().name() == "Traffic Van" && root->position() == aiSpwaner::kSpawnPosition) ++vans;
    }
    EXPECT_EQ(vans, 1);
}

// Scraping the barrier and then driving on through a zone, as a player does, leaves the car where
// its driver put it (it was once sent back from 1,211 m along the road to its last spawn point).
TEST_F(FreeDriveSceneTest, ScrapingABarrierBeforeAZoneLeavesTheCarWhereItIs) {
    load(prefs_values::singlePlayer);
    const Track track = Track::build(FreeDriveScene::design());
    const float zone = layout.length() * WorldProps::zones()[1].fraction;
    const float from = zone - 30.0f;
    const std::size_t sample = static_cast<std::size_t>(
        std::lower_bound(layout.samples().begin(), layout.samples().end(), from,
                         [](const TrackLayout::Sample& s, float d) { return s.distance < d; }) -
        layout.samples().begin());
    const float barrier = std::abs(track.corridor().barrierLateral(sample, RoadCorridor::Side::Right));
    car().transform().setPositionAndRotation(
        WorldProps::roadPoint(layout, from, barrier - 2.0f) + Vec3(0.0f, 0.05f, 0.0f),
        WorldProps::roadHeading(layout, from) * glm::angleAxis(glm::radians(8.0f), math::kUp));
    Rigidbody& body = *car().getComponent<Rigidbody>();
    body.setVelocity(layout.sampleAt(from).forward * 15.0f);
    const spawnee& recovery = *car().getComponent<spawnee>();
    input->holdAxis(Input::kVertical, 0.6f);
    bool scraped = false;
    float furthest = along(car()), worstBack = 0.0f;
    for (int i = 0; i < 50 * 5; ++i) {
        steps(1);
        scraped = scraped || recovery.trigger_Counter > 0;
        furthest = std::max(furthest, along(car()));
        worstBack = std::max(worstBack, furthest - along(car()));
    }
    input->freeAxis(Input::kVertical);
    ASSERT_TRUE(scraped) << "the car never touched the barrier";
    EXPECT_GT(furthest, zone + 2.0f) << "the car never reached the zone";
    EXPECT_LT(worstBack, 5.0f) << "metres: the car was sent back";
}

// Off the edge of the land, the car falls out of the world and comes back on the spawn point it
// last passed (here the one it started on), at rest.
TEST_F(FreeDriveSceneTest, ACarThatLeavesTheWorldComesBackToItsLastSpawnPoint) {
    load(prefs_values::singlePlayer);
    const Vec3 start = car().transform().position();
    const Track track = Track::build(FreeDriveScene::design());
    const glm::vec2 beyond = track.ground().origin() - glm::vec2(200.0f);
    car().transform().setPosition({beyond.x, start.y, beyond.y});
    bool fell = false;
    for (int i = 0; i < 50 * 10 && glm::distance(car().transform().position(), start) > 1.0f; ++i) {
        steps(1);
        fell = fell || car().transform().position().y < start.y - 20.0f;
    }
    EXPECT_TRUE(fell);
    EXPECT_LT(glm::distance(car().transform().position(), start), 1.0f);
    steps(50);
    EXPECT_LT(distanceToNearestSpawnPoint(car().transform().position()), 2.0f);
    EXPECT_GT(layout.project(car().transform().position()).height, -0.5f) << "fell through the road";
}

// The town's ambience starts at the first zone, on the car, and nowhere else.
TEST_F(FreeDriveSceneTest, TheCityAmbiencePlaysOnceFromTheStart) {
    load(prefs_values::singlePlayer);
    EXPECT_EQ(playing(GameSounds::kAmbienceCity), 0);
    const float city = layout.length() * WorldProps::zones().front().fraction;
    driveUntilPast(city, 3.0f);
    EXPECT_EQ(playing(GameSounds::kAmbienceCity), 1);
    steps(100);
    EXPECT_EQ(playing(GameSounds::kAmbienceCity), 1);
}

// Each of the panel's engine and surroundings controls rules what it names, for as long as it
// is set: the engine, which sets its own loudness every frame from the revs, stays under the
// engine slider, and the ambience the car carries follows the surroundings, not the engine.
TEST_F(FreeDriveSceneTest, TheSoundPanelsEngineAndSurroundingsControlsRuleWhatTheyName) {
    load(prefs_values::singlePlayer);
    const float city = layout.length() * WorldProps::zones().front().fraction;
    driveUntilPast(city, 3.0f);
    const CarAudio& engineSound = *car().getComponent<CarAudio>();
    ASSERT_TRUE(engineSound.soundStarted());
    const AudioSource& ambience = *car().getComponent<NewBehaviourScript>()->aSource;
    ASSERT_TRUE(ambience.isPlaying());
    const auto engineSources = [&] { return car().getComponents<AudioSource>(); };
    const auto loudest = [&] {
        float most = 0.0f;
        for (const AudioSource* source : engineSources()) most = std::max(most, source->volume());
        return most;
    };
    ASSERT_EQ(engineSources().size(), 4u) << "the engine's four loops, and nothing else on the car itself";
    input->holdAxis(Input::kVertical, 1.0f);
    steps(150);  // the engine's fade-in is over
    const float full = loudest();
    ASSERT_GT(full, 0.5f);
    find("SoundButton").getComponent<Button>()->onClick.invoke();  // unfolds the panel

    control<Slider>("engineVolume").setValue(0.3f);
    steps(60);
    EXPECT_LE(loudest(), 0.3f * full + 0.05f) << "the engine went back to its own loudness";
    EXPECT_GT(loudest(), 0.1f);

    control<Toggle>("muteEngineSound").setIsOn(true);
    steps(30);
    for (const AudioSource* source : engineSources()) EXPECT_TRUE(source->mute());
    EXPECT_FALSE(ambience.mute()) << "muting the engine muted the surroundings";

    control<Slider>("enviormentVolume").setValue(0.2f);
    control<Toggle>("muteEnviormentSound").setIsOn(true);
    steps(30);
    input->freeAxis(Input::kVertical);
    EXPECT_FLOAT_EQ(ambience.volume(), 0.2f);
    EXPECT_TRUE(ambience.mute());
    for (const AudioSource* source : engineSources()) EXPECT_TRUE(source->mute());
    EXPECT_LE(loudest(), 0.3f * full + 0.05f);
}

// The sea along the coast road shows: on its side of the road, beyond the shore, the land lies
// under the sea's surface, which reaches out past the land's edge; and the sea covers nothing
// that should be land: every part of the land below its level is beside the coast road, and the
// road stands well above it. (It once lay under the land at 198 of 231 points of its surface.)
TEST_F(FreeDriveSceneTest, TheSeaShowsBesideTheCoastRoadAndCoversNoLand) {
    load(prefs_values::singlePlayer);
    // The coast road runs from a fifth of the lap to past a third, the sea on its left.
    constexpr float kCoastFrom = 0.17f, kCoastTo = 0.42f;
    const Track track = Track::build(FreeDriveScene::design());
    const GameObject& sea = find(WorldLandmarks::kSeaName);
    const Bounds& extent = sea.getComponent<MeshRenderer>()->mesh->bounds();
    const Vec3 at = sea.transform().position();
    const auto covered = [&](float x, float z) {
        return x >= at.x + extent.min.x && x <= at.x + extent.max.x && z >= at.z + extent.min.z &&
               z <= at.z + extent.max.z;
    };
    const float level = at.y;
    int shown = 0, looked = 0;
    // Away from the stretch's ends, where other roads come near.
    for (float share = kCoastFrom + 0.05f; share <= kCoastTo - 0.05f; share += 0.01f) {
        for (float out = 150.0f; out <= 400.0f; out += 50.0f) {
            const Vec3 point = WorldProps::roadPoint(layout, layout.length() * share, -out);
            ++looked;
            if (covered(point.x, point.z) && track.ground().heightAt(point.x, point.z) < level - 0.5f) ++shown;
        }
    }
    ASSERT_GT(looked, 50);
    EXPECT_EQ(shown, looked) << "points out to sea where the sea shows";
    const TrackGround& ground = track.ground();
    int dry = 0, flooded = 0;
    for (int row = 0; row < ground.rows(); ++row) {
        for (int column = 0; column < ground.columns(); ++column) {
            if (ground.height(column, row) >= level) continue;
            const glm::vec2 point = ground.origin() + glm::vec2(column, row) * TrackGround::kCellSize;
            if (!covered(point.x, point.y)) ++dry;
            const TrackLayout::Projection nearest = layout.project({point.x, 0.0f, point.y});
            const float share = nearest.distance / layout.length();
            if (share < kCoastFrom || share > kCoastTo || nearest.lateral > 0.0f) ++flooded;
        }
    }
    EXPECT_EQ(dry, 0) << "points of the land below the sea's level with no sea over them";
    EXPECT_EQ(flooded, 0) << "points of the land under the sea away from the coast";
    for (const TrackLayout::Sample& sample : layout.samples()) ASSERT_GT(sample.position.y, level + 2.0f);
}

// The big wheel stands upright and turns about its horizontal axle, 5 degrees a second (it was a
// disc turning about an upright axis).
TEST_F(FreeDriveSceneTest, TheBigWheelTurnsAboutItsHorizontalAxle) {
    load(prefs_values::singlePlayer);
    const GameObject& wheel = *find(WorldLandmarks::kBigWheelName).getComponent<ferisWheel>()->wheel;
    const Quat before = wheel.transform().rotation();
    steps(50 * 6);
    const Quat turn = wheel.transform().rotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 1.0f);
    EXPECT_LT(std::abs(glm::axis(turn).y), 0.01f) << "the axle is not level";
    EXPECT_LT(std::abs(wheel.transform().right().y), 0.01f) << "the wheel leans";
    int gondolas = 0;
    for (const Transform* child : wheel.transform().children()) {
        if (child->gameObject().name() != "Gondola") continue;
        ++gondolas;
        EXPECT_GT(child->up().y, 0.999f) << "a gondola tips over with the wheel";
    }
    EXPECT_EQ(gondolas, 12);
}

// Tall props stand on the land where they are (not buried in a hill or floating over a dip), and
// the welcome gantry over the main street is seen from the start below the screen's top edge,
// where the house banner goes, instead of behind it.
TEST_F(FreeDriveSceneTest, TallPropsStandOnTheLandAndTheGantryIsSeenFromTheStart) {
    load(prefs_values::singlePlayer);
    const Track track = Track::build(FreeDriveScene::design());
    for (std::string_view name :
         {WorldLandmarks::kWindTurbineName, WorldLandmarks::kScrollingSignName, WorldLandmarks::kBigWheelName}) {
        const Vec3 foot = find(name).transform().position();
        const float land = track.ground().heightAt(foot.x, foot.z);
        EXPECT_GE(foot.y, land - 0.05f) << name << " is in the land";
        EXPECT_LT(foot.y, land + 3.0f) << name << " floats";
    }
    const Camera& camera = *Camera::main(engine.scene());
    const Transform& gantry = find(WorldLandmarks::kWelcomeBannerName).transform();
    ASSERT_GT(gantry.childCount(), 0u) << "a banner with nothing to stand on";
    const GameObject& banner = gantry.child(0).gameObject();
    const glm::vec3 seen = camera.worldToScreenPoint(banner.transform().position(), {1280, 720});
    EXPECT_GT(seen.z, 0.0f) << "behind the camera";
    EXPECT_GT(seen.y, 0.15f * 720.0f) << "pixels from the top: under the house banner";
    EXPECT_LT(seen.y, 0.5f * 720.0f);
    EXPECT_NEAR(seen.x, 640.0f, 100.0f);
}

// What a car can run into is solid: a level ray from 10 m off meets each post, tower, frame and
// plinth of the world's props (they had no colliders).
TEST_F(FreeDriveSceneTest, TheWorldsStandingPropsAreSolid) {
    load(prefs_values::singlePlayer);
    PhysicsWorld& world = *PhysicsSystem::worldOf(engine);
    std::vector<RaycastHit> hits;
    for (std::string_view name :
         {WorldLandmarks::kWindTurbineName, WorldLandmarks::kBigWheelName, WorldLandmarks::kTrafficLightPoleName,
          WorldLandmarks::kWelcomeBannerName, WorldLandmarks::kScrollingSignName, std::string_view("Street Lamp 0"),
          std::string_view("Inn Sign Post"), std::string_view("Tow Cube")}) {
        SCOPED_TRACE(name);
        const GameObject& prop = find(name);
        std::vector<const BoxCollider*> solid;
        for (const BoxCollider* collider : prop.getComponentsInChildren<BoxCollider>()) {
            if (!collider->isTrigger) solid.push_back(collider);
        }
        ASSERT_FALSE(solid.empty()) << "no solid part";
        for (const BoxCollider* part : solid) {
            const Vec3 centre = part->transform().position();
            hits.clear();
            world.raycastAll(centre + Vec3(10.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f), hits, 10.5f, false);
            const bool met = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
                return hit.collider.get() == static_cast<const Collider*>(part);
            });
            EXPECT_TRUE(met) << part->gameObject().name();
        }
    }
}

}  // namespace
}  // namespace ss::testing

// The free-drive world as a player meets it: a long road through town, coast and village with
// traffic going round, the player's car on a spawn point, the respawn button, the sound zones
// and the single-player controls.
#include "content/CarTemplates.h"
#include "content/FreeDriveScene.h"
#include "content/GameContentNames.h"
#include "content/TrackLayout.h"
#include "content/WorldProps.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "race/RG_LevelManager.h"
#include "vehicle/VehicleFixture.h"
#include "world/Respwaner.h"
#include "world/WorldTags.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

namespace ss::testing {
namespace {

// The constructor builds the car templates and registers the scene but loads nothing, so a test
// that needs the world calls load() first; find(), car() and the spawn point helper all look in
// the engine's current scene. Tests that only read the content data can skip load().
class FreeDriveSceneTest : public VehicleFixture {
protected:
    // The path starts from the source folder, so the test does not depend on the directory it is
    // run from.
    FreeDriveSceneTest() : data(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames())) {
        CarTemplates::build(engine, data);
        // The builder captures this and reads data when it is run, so data has to stay a member of
        // the fixture rather than a local of the constructor.
        engine.scenes().add(std::string(FreeDriveScene::kName), [this](Scene& scene) { FreeDriveScene::build(scene, data); });
    }

    // The game mode is stored before the scene is loaded, so that code starting up with the scene
    // already finds it. A failed ASSERT returns from this helper alone; the calling test carries
    // on.
    void load(std::string_view gameMode) {
        store->setString(prefs_keys::gameMode(), gameMode);
        ASSERT_TRUE(engine.loadScene(FreeDriveScene::kName));
        steps(2);
    }
    // Throws instead of returning null, so a misspelt or missing name ends the test with that name
    // in the message rather than with a null dereference.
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
    // Spawn points are looked up by name and index, one for each entry of spawnFractions(). With
    // no entries the result stays infinite, so a check for a small distance fails rather than
    // passes.
    float distanceToNearestSpawnPoint(const Vec3& point) {
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < WorldProps::spawnFractions().size(); ++i) {
            const Vec3 spawn = find(fmt::format("{} {}", WorldProps::kSpawnPointName, i)).transform().position();
            nearest = std::min(nearest, glm::length(point - spawn));
        }
        return nearest;
    }

    GameData data;
};

TEST(FreeDriveDesign, TheRoadIsOverThreeKilometresLongAndClimbsIntoHills) {
    const TrackLayout layout = TrackLayout::fromDesign(FreeDriveScene::design());
    EXPECT_GE(layout.length(), 3000.0f);
    float highest = 0.0f;
    for (const TrackLayout::Sample& sample : layout.samples()) highest = std::max(highest, sample.position.y);
    EXPECT_GT(highest, 15.0f);
}

TEST_F(FreeDriveSceneTest, TheGarageOpenWorldNameIsThisScene) {
    // The content file holds this name as text while the scene is registered under kName; the two
    // must be equal for the name to lead to a registered scene.
    EXPECT_EQ(data.garageSettings.openWorldName, FreeDriveScene::kName);
}

TEST_F(FreeDriveSceneTest, ThePlayersCarStartsOnTheFirstSpawnPoint) {
    load(prefs_values::singlePlayer);
    EXPECT_EQ(car().tag(), WorldTags::kPlayer);
    EXPECT_LT(distanceToNearestSpawnPoint(car().transform().position()), 1.0f);
    steps(60);
    // Standing on the road, not fallen through it.
    const TrackLayout layout = TrackLayout::fromDesign(FreeDriveScene::design());
    // project() gives the car's place relative to the road: lateral is the offset to either side,
    // hence the absolute value, and height is bounded from below because a car that fell through
    // would be far under the surface.
    const TrackLayout::Projection where = layout.project(car().transform().position());
    EXPECT_LT(std::abs(where.lateral), 3.0f);
    EXPECT_GT(where.height, -0.5f);
}

TEST_F(FreeDriveSceneTest, TrafficCarsMoveAlongTheirPaths) {
    load(prefs_values::singlePlayer);
    for (int i = 0; i < WorldProps::kTrafficCars; ++i) {
        GameObject& traffic = find(fmt::format("{} {}", WorldProps::kTrafficCarName, i));
        const Vec3 before = traffic.transform().position();
        // The bounds count these 180 steps as 3 seconds. The distance is a straight line from
        // start to end, which on a bend is shorter than the path driven, and the lower bound of
        // half the speed leaves room for that. The cars are measured one after another, so the
        // later ones have already been driving for a while.
        steps(180);
        const float moved = glm::length(traffic.transform().position() - before);
        EXPECT_GT(moved, 0.5f * WorldProps::kTrafficSpeed * 3.0f) << traffic.name();
        EXPECT_LT(moved, 2.0f * WorldProps::kTrafficSpeed * 3.0f) << traffic.name();
    }
}

TEST_F(FreeDriveSceneTest, TheRespawnButtonPutsTheCarBackOnASpawnPoint) {
    load(prefs_values::singlePlayer);
    car().transform().setPosition({300.0f, 40.0f, -200.0f});
    steps(1);
    // The click handler is invoked directly, so the test needs no pointer input or button
    // position.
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
    // The count is checked first because the loop below would pass without testing anything if the
    // list were empty.
    ASSERT_EQ(level.spawnPointMesh.size(), WorldProps::spawnFractions().size());
    for (const Ref<GameObject>& marker : level.spawnPointMesh) EXPECT_FALSE(marker->activeSelf());
}

TEST_F(FreeDriveSceneTest, AnotherModeHidesThePauseTextAndTheRestartButton) {
    load(prefs_values::multiplayer);
    const RG_LevelManager& level = *find("Level Manager").getComponent<RG_LevelManager>();
    EXPECT_FALSE(level.openWorldManager->activeSelf());
    EXPECT_FALSE(level.pauseText->activeSelf());
    EXPECT_FALSE(level.restartButton->activeSelf());
}

}  // namespace
}  // namespace ss::testing

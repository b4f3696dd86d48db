/*
 * Checks how WaypointSetupTool::run brings a race's waypoint objects into line with the manager's
 * TotalWaypoints, making missing ones from a template, removing surplus ones and reporting what it
 * did. The fixture registers a marker object as the template, buildRace() lays out a race with
 * four waypoints, and the tests then change TotalWaypoints and compare the report, the manager's
 * lists and its child objects. The last test needs no race, so it works on a bare engine instead
 * of the fixture.
 */
#include "RaceFixture.h"

#include "ai/WaypointCircuit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "race/RG_Waypoint.h"
#include "race/WaypointSetupTool.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class WaypointSetupTest : public RaceFixture {
protected:
    WaypointSetupTest() {
        // Tests below look for logged warnings through warned(), so the level has to let warnings
        // through.
        log.setLevel(Log::Level::Info);
        Scene::BuildScope build(engine.templates());
        GameObject& marker = engine.templates().createObject("Waypoint Template");
        marker.setTag("Waypoint");
        marker.addComponent<BoxCollider>().isTrigger = true;
        marker.addComponent<RG_Waypoint>();
        marker.addComponent<MeshRenderer>();
        WaypointSetupTool::provideTemplate(engine, marker);
    }
    std::vector<std::string> childNames() {
        std::vector<std::string> names;
        for (const Transform* child : manager().transform().children()) names.push_back(child->gameObject().name());
        return names;
    }
};

TEST_F(WaypointSetupTest, NothingHappensOutsideConfigureMode) {
    buildRace();
    manager().TotalWaypoints = 6;
    // Called directly, not through the tool, so configure mode is off and the wish for six leaves
    // the four waypoints as they are.
    manager().CalculateWaypoints();
    EXPECT_EQ(manager().Waypoints.size(), 4u);
    EXPECT_EQ(manager().transform().childCount(), 4u);
}

TEST_F(WaypointSetupTest, MissingWaypointsAreMadeFromTheTemplateAndTheRouteRefilled) {
    buildRace();
    frames(1);
    manager().Waypoints.resize(2);  // entries 3 and 4 forgotten: found again by name
    manager().TotalWaypoints = 6;
    const WaypointSetupTool::Report report = WaypointSetupTool::run(scene());
    EXPECT_TRUE(report.managerFound);
    EXPECT_EQ(report.waypoints, 6u);
    // Six wanted less the four objects that still exist gives two; the two entries dropped from
    // the list do not count as missing.
    EXPECT_EQ(report.created, 2u);
    EXPECT_EQ(report.removed, 0u);
    EXPECT_EQ(manager().configureMode, RG_SceneManager::Switch::Off);  // restored
    EXPECT_EQ(manager().Waypoints[2].get(), &waypoint(3));
    EXPECT_EQ(manager().Waypoints[3].get(), &waypoint(4));
    EXPECT_EQ(manager().Waypoints[5]->name(), "Waypoint 6");
    EXPECT_EQ(manager().waypointScripts[5]->waypointNumber, 6);
    EXPECT_THAT(childNames(),
                ElementsAre("Waypoint 1", "Waypoint 2", "Waypoint 3", "Waypoint 4", "Waypoint 5", "Waypoint 6"));
    EXPECT_EQ(manager().managerReference.waypointCircut->Waypoints().size(), 6u);
    EXPECT_TRUE(warned("Waypoint Controller created a new Waypoint: Waypoint 5"));
    EXPECT_TRUE(warned("Waypoint Controller created a new Waypoint: Waypoint 6"));
}

TEST_F(WaypointSetupTest, SurplusWaypointsAreRemovedAndTheRouteKeepsTheRest) {
    buildRace();
    frames(1);
    manager().TotalWaypoints = 2;
    // The tool must leave this child alone, as its name carries no waypoint number. It still
    // counts for the route: two waypoints and the stray make three.
    GameObject& stray = scene().createObject("Marker Without Number", &manager().transform());
    const WaypointSetupTool::Report report = WaypointSetupTool::run(scene());
    EXPECT_EQ(report.waypoints, 2u);
    EXPECT_EQ(report.created, 0u);
    EXPECT_EQ(report.removed, 2u);
    EXPECT_THAT(childNames(), ElementsAre("Waypoint 1", "Waypoint 2", "Marker Without Number"));
    EXPECT_EQ(manager().managerReference.waypointCircut->Waypoints().size(), 3u);  // every child
    frames(1);
    EXPECT_EQ(scene().findIncludingInactive("Waypoint 3"), nullptr);
    EXPECT_NE(scene().findIncludingInactive(stray.name()), nullptr);
}

TEST_F(WaypointSetupTest, WithoutATemplateTheSetUpSaysSo) {
    // A null entry under the template's name takes the place of the marker that the fixture's
    // constructor provided.
    engine.resources().add<GameObject>(std::string(RG_SceneManager::kWaypointTemplateName), nullptr);
    buildRace();
    manager().TotalWaypoints = 5;
    const WaypointSetupTool::Report report = WaypointSetupTool::run(scene());
    // Five are wanted, but without a template the fifth cannot be made, so the count stays at the
    // existing four.
    EXPECT_EQ(report.waypoints, 4u);
    EXPECT_EQ(report.created, 0u);
    EXPECT_TRUE(warned("no 'Waypoint' template"));
}

TEST(WaypointSetupToolScene, SceneWithoutARaceManagerIsReported) {
    Log log;
    log.setLevel(Log::Level::Silent);
    Engine engine(log, 1, {});
    // The object has a name but no manager component: a name alone must not pass for a manager.
    engine.scene().createObject("Race Scene Manager");
    EXPECT_FALSE(WaypointSetupTool::run(engine.scene()).managerFound);
}

}  // namespace
}  // namespace ss::testing

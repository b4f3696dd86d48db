/*
 * Checks how passing waypoints becomes progress, laps, ranking and HUD output. Most tests start
 * from a built race with released cars and report a waypoint straight to the manager with
 * ChangeTarget(racer, waypoint); others send a trigger event to the waypoint, and the last lets
 * the physics engine produce it. Progress changes within the call, while positions, labels, the
 * arrow and the wrong-way warning are worked out by the frame update, so those tests run frames
 * before they look. Racers count from 0 and waypoints from 1, and waypoint 4 is the start/finish
 * line.
 */
#include "RaceFixture.h"

#include "ai/RG_AIHelper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "race/RG_Waypoint.h"
#include "vehicle/CarUserControl.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAreArray;

class WaypointProgressTest : public RaceFixture {
protected:
    // The race is already running when a test body begins, so a body can only change data that is
    // read later, such as the lap count checked at the line.
    void SetUp() override {
        buildRace();
        releaseCars();
    }
    bool markerShown(int number) { return waypoint(number).getComponent<MeshRenderer>()->enabled(); }
};

TEST_F(WaypointProgressTest, WaypointsInOrderAdvanceProgressAndCompleteLaps) {
    RacerInfo& ava = racer(1);
    // nextWP is the number of waypoints passed in this lap, so the one report accepted from a
    // racer is waypoint nextWP + 1.
    manager().ChangeTarget(1, 1);
    EXPECT_EQ(ava.nextWP, 1);
    EXPECT_EQ(ava.positionScore, 2.0f);
    EXPECT_EQ(ava.currentWaypoint.get(), &waypoint(2));
    manager().ChangeTarget(1, 2);
    manager().ChangeTarget(1, 3);
    manager().ChangeTarget(1, 4);  // the start/finish line ends lap 1 of 2
    EXPECT_EQ(ava.nextWP, 0);
    EXPECT_EQ(ava.lap, 2);
    // Four waypoints at 2 points each and 100 for the completed lap give 108, which keeps a racer
    // a lap ahead in front of one with a few more waypoints in an earlier lap.
    EXPECT_EQ(ava.positionScore, 4 * 2.0f + 100.0f);
    EXPECT_EQ(ava.currentWaypoint.get(), &waypoint(1));
    EXPECT_FALSE(ava.finishedRace);
}

TEST_F(WaypointProgressTest, ReportsOutOfOrderOrRepeatedAreIgnored) {
    RacerInfo& ava = racer(1);
    manager().ChangeTarget(1, 2);  // skipped waypoint 1
    EXPECT_EQ(ava.nextWP, 0);
    manager().ChangeTarget(1, 1);
    manager().ChangeTarget(1, 1);  // back and forth through the same waypoint
    // After waypoint 1 only waypoint 2 counts, so crossing the finish line here must not end the
    // lap. The score stays at the 2 points of the single accepted report.
    manager().ChangeTarget(1, 4);
    EXPECT_EQ(ava.nextWP, 1);
    EXPECT_EQ(ava.positionScore, 2.0f);
    // No expectation follows these two calls: it is enough that they return without touching the
    // table.
    manager().ChangeTarget(7, 1);  // no such racer
    manager().ChangeTarget(-1, 1);
}

TEST_F(WaypointProgressTest, LastLapEndsTheRaceOnTheStartFinishLineAndFinishedRacersDriveOn) {
    driveLaps(2, 2);
    RacerInfo& marco = racer(2);
    EXPECT_TRUE(marco.finishedRace);
    EXPECT_EQ(marco.lap, 2);
    EXPECT_EQ(marco.nextWP, 0);
    EXPECT_EQ(marco.currentWaypoint.get(), &waypoint(4));  // stays on the line it crossed
    const float score = marco.positionScore;
    // Two laps of four waypoints give 16 points, and the first lap gives 100: 116 in all.
    EXPECT_EQ(score, 8 * 2.0f + 100.0f);  // no lap points for the last lap
    // After the finish the waypoints still score, four times 2, so 116 becomes 124, but the lap
    // number no longer rises.
    driveLaps(2, 1);
    EXPECT_EQ(marco.lap, 2);
    EXPECT_EQ(marco.positionScore, score + 8.0f);
}

TEST_F(WaypointProgressTest, OneLapRaceFinishesOnFirstReachingTheLastWaypoint) {
    // The cars are already released when the lap count changes, and the race still ends after one
    // lap: the count is read when the line is crossed.
    data.raceData.raceLaps[0] = 1;
    driveLaps(1, 1);
    EXPECT_TRUE(racer(1).finishedRace);
    EXPECT_EQ(racer(1).lap, 1);
}

TEST_F(WaypointProgressTest, TriggerReportsTheRacerWhoseCarEntered) {
    frames(1);  // the waypoints have found their manager
    enterWaypoint(1, 1);
    EXPECT_EQ(racer(1).nextWP, 1);
    EXPECT_EQ(racer(0).nextWP, 0);
    enterWaypoint(0, 1);
    EXPECT_EQ(racer(0).nextWP, 1);
}

TEST_F(WaypointProgressTest, TriggerIgnoresCollidersOfObjectsThatAreNoRacer) {
    frames(1);
    // A racer is recognised by the name of its car object, so renaming the car is enough to make
    // it a stranger to the waypoint.
    car(1).setName("Stray Car");
    enterWaypoint(1, 1);
    EXPECT_EQ(racer(1).nextWP, 0);
    GameObject& prop = scene().createObject("Crate");
    ComponentHooks::onTriggerEnter(*waypoint(1).getComponent<RG_Waypoint>(), prop.addComponent<BoxCollider>());
    EXPECT_EQ(racer(1).nextWP, 0);
}

TEST_F(WaypointProgressTest, ColliderOnTheCarsRootObjectCountsToo) {
    frames(1);
    // The collider sits on the car's own object here, so the search for the racer must accept that
    // object itself and not only a parent of the collider.
    ComponentHooks::onTriggerEnter(*waypoint(1).getComponent<RG_Waypoint>(), car(2).addComponent<BoxCollider>());
    EXPECT_EQ(racer(2).nextWP, 1);
}

TEST_F(WaypointProgressTest, OpponentProgressRestartsItsHelpersWaypointTimer) {
    RG_AIHelper& helper = *racer(1).aIHelper;
    // Half a second of frames lets the timer rise above zero, without which the restart could not
    // be seen.
    frames(30);
    EXPECT_GT(helper.timer, 0.0f);
    manager().ChangeTarget(1, 2);  // out of order: no progress, no restart
    EXPECT_GT(helper.timer, 0.0f);
    manager().ChangeTarget(1, 1);
    // The timer is read right after the call, before a frame can add time to it, so exactly zero
    // is expected.
    EXPECT_EQ(helper.timer, 0.0f);
}

TEST_F(WaypointProgressTest, PlayersMarkersFollowTheNextWaypoint) {
    // All markers are switched on first, so that the marker of a passed waypoint can be seen going
    // off.
    for (int number = 1; number <= kWaypointCount; ++number)
        waypoint(number).getComponent<MeshRenderer>()->setEnabled(true);
    manager().ChangeTarget(0, 1);
    EXPECT_FALSE(markerShown(1));
    EXPECT_TRUE(markerShown(2));
    manager().ChangeTarget(1, 2);  // opponents leave the markers alone
    manager().ChangeTarget(1, 1);
    EXPECT_FALSE(markerShown(1));
    manager().ChangeTarget(0, 2);
    EXPECT_FALSE(markerShown(2));
    EXPECT_TRUE(markerShown(3));
}

// Both lists are in table order: positions[i] is the place expected for the racer with scores[i],
// not a sorted board.
struct RankingCase {
    std::vector<float> scores;
    std::vector<int> positions;
};

class RankingTest : public RaceFixture, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(RankingTest, RacersAreRankedByTotalScoreAndEqualScoresShareTheLargerPosition) {
    const RankingCase& c = GetParam();
    // The racer count has to be in place before buildRace, which sizes the table from it.
    data.raceData.numberOfRacers[0] = static_cast<int>(c.scores.size());
    buildRace();
    releaseCars();
    setScores(c.scores);
    frames(1);
    std::vector<int> positions;
    for (const RacerInfo& entry : manager().racerInfo) positions.push_back(entry.position);
    EXPECT_THAT(positions, ElementsAreArray(c.positions));
}

// A racer's place is the number of racers whose score is at least its own. For 10, 8, 8, 5 both
// eights count three such racers, so they share place 3 and nobody is second; three equal scores
// all give 3.
INSTANTIATE_TEST_SUITE_P(Scores, RankingTest,
                         ::testing::Values(RankingCase{{10, 8, 8, 5}, {1, 3, 3, 4}}, RankingCase{{0, 2, 4}, {3, 2, 1}},
                                           RankingCase{{6, 6, 6}, {3, 3, 3}}, RankingCase{{1, 2}, {2, 1}}));

TEST_F(WaypointProgressTest, DistanceToTheNextWaypointCountsAgainstTheScore) {
    // No waypoint has been passed, so only the distance can separate the cars: 50, 100 and 250
    // units before waypoint 1 give places 1, 2 and 3.
    car(1).transform().setPosition(waypoint(1).transform().position() + Vec3(0, 0, -250));
    car(2).transform().setPosition(waypoint(1).transform().position() + Vec3(0, 0, -50));
    car(0).transform().setPosition(waypoint(1).transform().position() + Vec3(0, 0, -100));
    frames(1);
    EXPECT_FLOAT_EQ(racer(1).checkpointDistance, 250.0f);
    // A thousandth of the distance is taken off: 250 units cost 0.25, far less than the 2 points
    // of one waypoint.
    EXPECT_FLOAT_EQ(racer(1).distanceScore, -0.25f);
    EXPECT_FLOAT_EQ(racer(1).totalScore, -0.25f);
    EXPECT_EQ(racer(2).position, 1);
    EXPECT_EQ(racer(0).position, 2);
    EXPECT_EQ(racer(1).position, 3);
}

TEST_F(WaypointProgressTest, BoardLabelsShowTheLastRankingAndPlayerHudShowsPositionAndLap) {
    setScores({2, 6, 4});
    frames(1);  // ranked: Ava, Marco, Player; the labels still show the grid order
    EXPECT_EQ(textOf(hud().positionText[0]), "1   Player");
    EXPECT_EQ(textOf(hud().positionText[1]), "2   Ava");
    // The labels are written from the ranking of the frame before, so it takes a second frame for
    // the new order to reach the board.
    frames(1);
    EXPECT_EQ(textOf(hud().positionText[0]), "1   Ava");
    EXPECT_EQ(textOf(hud().positionText[1]), "2   Marco");
    EXPECT_EQ(textOf(hud().positionText[2]), "3   Player");
    EXPECT_EQ(textOf(hud().playerPositionText), "3/3");
    driveLaps(0, 1);
    frames(1);
    EXPECT_EQ(textOf(hud().playerLapText), "Lap     2 / 2");
}

TEST_F(WaypointProgressTest, ArrowIsFoundByNameThenPointsAtThePlayersNextWaypoint) {
    GameObject& arrow = object("Waypoint Arrow");
    EXPECT_EQ(hud().WaypointArrow.get(), &arrow);
    // The arrow is aimed from its own position, so it is put at the car first. A dot product above
    // 0.999 allows about 2.5 degrees of error.
    arrow.transform().setPosition(car(0).transform().position());
    frames(1);
    const Vec3 towards = glm::normalize(waypoint(1).transform().position() - arrow.transform().position());
    EXPECT_GT(glm::dot(arrow.transform().forward(), towards), 0.999f);
}

TEST_F(WaypointProgressTest, WrongWayWarningWhileTheNextWaypointIsBehindTheCar) {
    frames(1);
    EXPECT_FALSE(manager().wrongWay);
    EXPECT_FALSE(hud().wrongWayWarning->activeSelf());
    // Half a turn about the vertical axis leaves the car in place and puts the next waypoint
    // behind it.
    car(0).transform().setRotation(math::euler(0.0f, 180.0f, 0.0f));
    frames(1);
    EXPECT_TRUE(manager().wrongWay);
    EXPECT_TRUE(hud().wrongWayWarning->activeSelf());
    car(0).transform().setRotation(math::euler(0.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_FALSE(hud().wrongWayWarning->activeSelf());
}

TEST_F(WaypointProgressTest, TheWrongWayWarningStaysBehindThePauseWindow) {
    car(0).transform().setRotation(math::euler(0.0f, 180.0f, 0.0f));
    frames(1);
    ASSERT_TRUE(hud().wrongWayWarning->activeSelf());
    manager().PauseButton();
    frames(1);
    // The pause hides only the warning object. The wrongWay flag stays set, and the warning is
    // back one frame after the resume.
    EXPECT_TRUE(manager().wrongWay);
    EXPECT_FALSE(hud().wrongWayWarning->activeSelf());
    manager().PauseButton();
    frames(1);
    EXPECT_TRUE(hud().wrongWayWarning->activeSelf());
}

TEST_F(WaypointProgressTest, WrongWayTestRunsOnTheGridWhenTheFirstWaypointLiesBehind) {
    // Moving the manager's object carries the waypoints along and leaves the cars where they
    // stand.
    manager().gameObject().transform().setPosition({0, 0, -200});  // every waypoint behind the grid
    frames(1);
    EXPECT_TRUE(hud().wrongWayWarning->activeSelf());
}

struct ResetCase {
    int waypointsPassed;
    int expectedWaypoint;
};

class ResetLostPlayerTest : public RaceFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetLostPlayerTest, LostCarGoesBackToTheWaypointItReachedLast) {
    buildRace();
    releaseCars();
    for (int number = 1; number <= GetParam().waypointsPassed; ++number) manager().ChangeTarget(1, number);
    // The car is put far off the track with an unrelated heading, so that neither the position nor
    // the direction can be right by chance.
    car(1).transform().setPosition({500, 20, 500});
    const Quat heading = math::euler(0.0f, 33.0f, 0.0f);
    car(1).transform().setRotation(heading);
    manager().ResetLostPlayer(1);
    EXPECT_EQ(car(1).transform().position(), waypoint(GetParam().expectedWaypoint).transform().position());
    const Vec3 reached = waypoint(GetParam().expectedWaypoint).transform().position();
    // The waypoint after the reached one, with a wrap at the end: of four, 1 gives 2, 3 gives 4
    // and 4 gives 1.
    const Vec3 next = waypoint(GetParam().expectedWaypoint % kWaypointCount + 1).transform().position();
    EXPECT_GT(glm::dot(car(1).transform().forward(), glm::normalize(next - reached)), 0.999f);
    // The reset moves the car but keeps its progress: three passed waypoints stay 3, and four have
    // become 0 of the next lap.
    EXPECT_EQ(racer(1).nextWP, GetParam().waypointsPassed % kWaypointCount);
}

INSTANTIATE_TEST_SUITE_P(Progress, ResetLostPlayerTest,
                         ::testing::Values(ResetCase{0, 4},  // start of a lap: the start/finish line
                                           ResetCase{1, 1}, ResetCase{3, 3}, ResetCase{4, 4}));

// The whole path: the physics engine reports the car's collider entering the waypoint's volume.
class WaypointTriggerPhysicsTest : public RaceFixture {
protected:
    WaypointTriggerPhysicsTest() : physics(engine) { engine.addSystem(physics); }
    PhysicsSystem physics;
};

TEST_F(WaypointTriggerPhysicsTest, CarDrivingThroughTheFirstWaypointAdvancesItsProgress) {
    buildRace();
    for (int number = 1; number <= kWaypointCount; ++number) {
        // The volume is made wide and only 2 units deep, so the car cannot miss it and enters
        // close to the waypoint's own position. refresh follows the new size so that the collider
        // takes it up.
        waypoint(number).getComponent<BoxCollider>()->size = {30.0f, 10.0f, 2.0f};
        waypoint(number).getComponent<BoxCollider>()->refresh();
    }
    startRace();
    Rigidbody& body = *car(0).getComponent<Rigidbody>();
    body.setUseGravity(false);  // there is no road
    releaseCars();
    // The release has enabled the player's input, which is switched off again so that only the
    // velocity set below moves the car.
    manager().playerController->setEnabled(false);
    body.setVelocity({0.0f, 0.0f, 25.0f});
    // After 60 frames, one second at 25 units a second, the car has covered about 25 units and is
    // still short of the waypoint. After 150 frames it has covered about 62 and is through.
    frames(60);
    EXPECT_EQ(racer(0).nextWP, 0);
    frames(90);  // past z = 50
    EXPECT_GT(car(0).transform().position().z, 52.0f);
    EXPECT_EQ(racer(0).nextWP, 1);
    EXPECT_EQ(racer(0).currentWaypoint.get(), &waypoint(2));
    EXPECT_EQ(racer(1).nextWP, 0);
}

}  // namespace
}  // namespace ss::testing

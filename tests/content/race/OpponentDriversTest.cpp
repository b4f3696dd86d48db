// Before every race the opponents' cars take their drivers: the content's skill and aggression,
// and the difficulty, which makes every opponent's car pull harder and reach a higher top speed
// on Hard and less on Easy, its driver corner nearer the limit and drive with more skill; the
// player's cars stay as they are, and racing again adds nothing up.
#include "RaceSceneTestFixture.h"

#include "ai/CarAIControl.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/CarTuning.h"
#include "content/race/OpponentDrivers.h"
#include "vehicle/CarController.h"

namespace ss::testing {
namespace {

class OpponentDriversTest : public RaceSceneTestFixture {
protected:
    OpponentDriversTest() : RaceSceneTestFixture(false) {}

    CarController& opponentsCar(int i) { return *CarTemplates::opponentCar(engine, i)->getComponent<CarController>(); }
    CarAIControl& opponentsDriver(int i) { return *CarTemplates::opponentCar(engine, i)->getComponent<CarAIControl>(); }
    float playersTopSpeed() { return CarTemplates::playerCar(engine, 0)->getComponent<CarController>()->m_Topspeed; }
};

TEST_F(OpponentDriversTest, TheDifficultyScalesTheOpponentsAndNeverThePlayer) {
    const OpponentVehicles& opponents = data->opponentVehicles;
    const float player = playersTopSpeed();
    const int last = static_cast<int>(opponents.vehicles.size()) - 1;
    float topSpeed[3] = {};
    float grip[3] = {};
    float skill[3] = {};
    for (const int difficulty : {2, 0, 1}) {  // Normal last: the templates come back to the content
        OpponentDrivers::seat(engine, opponents, difficulty);
        topSpeed[difficulty] = opponentsCar(0).m_Topspeed;
        grip[difficulty] = opponentsDriver(last).m_CornerGripShare;
        skill[difficulty] = opponentsDriver(0).m_Skill;
        EXPECT_EQ(playersTopSpeed(), player);
    }
    EXPECT_LT(topSpeed[0], topSpeed[1]);
    EXPECT_LT(topSpeed[1], topSpeed[2]);
    EXPECT_LT(grip[0], grip[1]);
    EXPECT_LT(grip[1], grip[2]);
    EXPECT_LT(skill[0], skill[1]);
    EXPECT_LT(skill[1], skill[2]);
    EXPECT_EQ(topSpeed[1], opponents.vehicles[0].m_Topspeed);
    EXPECT_EQ(opponentsCar(0).m_FullTorqueOverAllWheels, CarTuning::forBody(opponents.vehicles[0].model).fullTorque);
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opponentsDriver(i).m_Skill, opponents.skill[static_cast<std::size_t>(i)]);
        EXPECT_EQ(opponentsDriver(i).m_Aggression, opponents.aggression[static_cast<std::size_t>(i)]);
    }
}

TEST_F(OpponentDriversTest, AnUnknownDifficultyIsNormal) {
    OpponentDrivers::seat(engine, data->opponentVehicles, 7);
    EXPECT_EQ(opponentsCar(0).m_Topspeed, data->opponentVehicles.vehicles[0].m_Topspeed);
    EXPECT_EQ(opponentsDriver(0).m_CornerGripShare, CarAIControl::kDefaultCornerGripShare);
}

// The race reads the stored difficulty when its scene is built.
TEST_F(OpponentDriversTest, TheRaceSeatsTheDriversForTheStoredDifficulty) {
    store->setInt(prefs_keys::difficulty(), prefs_values::hard);
    ASSERT_TRUE(engine.loadScene(RaceScene::sceneName(data->raceData, 0)));
    engine.frame(kFrame);
    EXPECT_GT(opponentsCar(0).m_Topspeed, data->opponentVehicles.vehicles[0].m_Topspeed);
}

}  // namespace
}  // namespace ss::testing

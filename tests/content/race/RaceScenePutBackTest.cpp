// The race scene's put-back button: the race shows it once the player's car has stood still for
// five seconds, and a click puts the car back on the route.
#include "RaceSceneTestFixture.h"

#include "platform/ui/UiSystem.h"

namespace ss::testing {
namespace {

TEST_F(RaceSceneTestFixture, ThePutBackButtonShowsForACarLeftStandingAndPutsItBack) {
    loadRace(0);
    untilReleased();
    GameObject& button = object("ResetButton");
    seconds(RG_SceneManager::kPutBackOfferSeconds - 0.5f);
    EXPECT_FALSE(button.activeSelf());
    seconds(1.0f);
    ASSERT_TRUE(button.activeSelf());
    GameObject& car = *manager().racerInfo[0].racer;
    car.transform().setPosition(car.transform().position() + Vec3(40.0f, 0.0f, 0.0f));
    EXPECT_EQ(ui->click(button), std::nullopt);
    EXPECT_EQ(car.transform().position(), manager().Waypoints.back()->transform().position());
    EXPECT_FALSE(button.activeSelf());
}

}  // namespace
}  // namespace ss::testing

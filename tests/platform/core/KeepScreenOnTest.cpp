#include "EngineFixture.h"
#include "platform/core/KeepScreenOn.h"
#include "platform/core/ScreenKeeper.h"

#include <memory>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

// A race scene keeps the screen on, the garage lets it sleep: what the device is told follows
// the scenes that hold a KeepScreenOn, told once each way however many ask.
class KeepScreenOnTest : public EngineFixture {
protected:
    KeepScreenOnTest() {
        engine.provide<ScreenKeeper>(std::make_shared<ScreenKeeper>([this](bool on) { told.push_back(on); }));
        engine.scenes().add("Race", [](Scene& scene) {
            scene.createObject("manager").addComponent<KeepScreenOn>();
            scene.createObject("hud").addComponent<KeepScreenOn>();
        });
        engine.scenes().add("Garage", [](Scene& scene) { scene.createObject("showroom"); });
    }

    std::vector<bool> told;  // what the device was told, in order
};

TEST_F(KeepScreenOnTest, TheScreenStaysOnForTheSceneThatAsksAndSleepsAgainAfterIt) {
    ASSERT_TRUE(engine.loadScene("Garage"));
    frames(1);
    EXPECT_TRUE(told.empty());

    ASSERT_TRUE(engine.loadScene("Race"));
    frames(2);
    EXPECT_THAT(told, ElementsAre(true));
    EXPECT_TRUE(engine.service<ScreenKeeper>().keptOn());

    ASSERT_TRUE(engine.loadScene("Garage"));
    frames(1);
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_FALSE(engine.service<ScreenKeeper>().keptOn());
}

TEST_F(KeepScreenOnTest, AComponentSwitchedOffLetsGoOfItsRequestOnce) {
    ASSERT_TRUE(engine.loadScene("Race"));
    frames(1);
    scene().find("manager")->getComponent<KeepScreenOn>()->setEnabled(false);
    EXPECT_TRUE(engine.service<ScreenKeeper>().keptOn());  // the HUD's request still holds
    scene().find("hud")->getComponent<KeepScreenOn>()->setEnabled(false);
    EXPECT_FALSE(engine.service<ScreenKeeper>().keptOn());
    ASSERT_TRUE(engine.loadScene("Garage"));
    frames(1);  // the switched-off components end without a second release
    EXPECT_THAT(told, ElementsAre(true, false));
}

TEST(ScreenKeeperTest, ALoneReleaseTellsTheDeviceNothing) {
    std::vector<bool> told;
    ScreenKeeper keeper([&](bool on) { told.push_back(on); });
    keeper.release();
    keeper.request();
    keeper.release();
    keeper.release();
    EXPECT_THAT(told, ElementsAre(true, false));
}

}  // namespace
}  // namespace ss::testing

// Free drive's HUD on every screen shape the game is played on, with keys and with the on-screen
// controls of a touch device: nothing off the screen, no two elements over each other, every
// label in its box in one piece.
#include "content/race/RaceSceneTestFixture.h"

#include "content/world/FreeDriveScene.h"
#include "support/ScreenLayout.h"

#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ss::testing {
namespace {

const glm::ivec2 kShapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2048, 1536}, {1024, 768},
                              {720, 1280}, {1080, 2400}, {800, 600},   {412, 915},   {915, 412}};

class FreeDriveScreenLayoutTest : public RaceSceneTestFixture,
                                  public ::testing::WithParamInterface<std::tuple<glm::ivec2, bool>> {};

// Driving and paused, each reached by pressing as a player would.
TEST_P(FreeDriveScreenLayoutTest, TheHudFitsTheScreenWithNothingOverlapped) {
    const auto& [screen, touch] = GetParam();
    const std::pair<const char*, std::vector<std::string>> moments[] = {
        {"driving", {}}, {"paused", {std::string(FreeDriveScene::kPauseTextName)}}};
    for (const auto& [moment, presses] : moments) {
        SCOPED_TRACE(moment);
        input->setTouchDevice(touch);
        video->setDrawableSize(screen);
        store->setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
        ASSERT_TRUE(engine.loadScene(FreeDriveScene::kName));
        seconds(1.0f);
        for (const std::string& name : presses) {
            GameObject* button = engine.scene().find(name);
            ASSERT_NE(button, nullptr) << name;
            ASSERT_FALSE(ui->click(*button)) << name;
            frames(1);
        }
        EXPECT_THAT(ScreenLayout(engine.scene(), screen).faults(), ::testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FreeDriveScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Bool()), [](const auto& info) {
                             return screenName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Touch" : "Keyboard");
                         });

}  // namespace
}  // namespace ss::testing

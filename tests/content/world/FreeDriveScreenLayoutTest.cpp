// Free drive's HUD on every screen shape the game is played on, with keys and with the on-screen
// controls of a touch device, driving, paused and with the sound panel unfolded: nothing off the
// screen, no two elements over each other, every label in its box in one piece.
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
                              {720, 1280}, {1080, 2400}, {412, 915},   {915, 412},   {800, 600}};
// Free drive shows no figure of its own; the other cultures are checked where room is least.
const glm::ivec2 kTightShapes[] = {{720, 1280}, {800, 600}};

class FreeDriveScreenLayoutTest : public RaceSceneTestFixture,
                                  public ::testing::WithParamInterface<std::tuple<ScreenCase, bool>> {
protected:
    FreeDriveScreenLayoutTest()
        : RaceSceneTestFixture(true, SLIPSTREAM_SOURCE_DIR "/content/game.toml", std::get<0>(GetParam()).culture) {}
};

// Driving, paused and with the sound panel unfolded, each reached by pressing as a player would.
TEST_P(FreeDriveScreenLayoutTest, TheHudFitsTheScreenWithNothingOverlapped) {
    const auto& [row, touch] = GetParam();
    const glm::ivec2 screen = row.screen;
    const std::pair<const char*, std::vector<std::string>> moments[] = {
        {"driving", {}}, {"paused", {std::string(FreeDriveScene::kPauseTextName)}}, {"sound panel", {"SoundButton"}}};
    for (const auto& [moment, presses] : moments) {
        SCOPED_TRACE(std::string(moment) + " on " + caseName(row));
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
                         ::testing::Combine(::testing::ValuesIn(shapesAndCultures(kShapes, kTightShapes)),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_Touch" : "_Keyboard");
                         });

}  // namespace
}  // namespace ss::testing

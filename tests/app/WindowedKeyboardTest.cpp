// The garage driven by real key presses: the game runs in a window on an X display and another
// process types on that display (xdotool, through the X server's test extension), as a player's
// keyboard would. The game's script only watches: it says when the garage is on the screen (a
// screenshot), then waits for the purchase the keys make (in game time, which a window under Xvfb
// runs at a few times real time: 300 s leave the typist a minute and more).
#include "support/GameProcess.h"
#include "support/XDisplayTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

class WindowedKeyboardTest : public test::XDisplayTest {
protected:
    void SetUp() override {
        XDisplayTest::SetUp();
        if (IsSkipped()) return;
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    }
};

// Into the garage, onto Paint, a darker green, Buy and its confirmation: with the arrows and Enter.
constexpr const char* kKeys = "Down Return Right Return Down Left Left Down Down Return Right Return";

TEST_F(WindowedKeyboardTest, ArrowsAndEnterBuyPaintInTheGarage) {
    GameProcess game;
    const fs::path ready = game.folder() / "garage-up.png";
    const fs::path script = game.folder() / "watch.script";
    std::ofstream(script) << "wait 0.5\n"
                          << "screenshot \"" << ready.string() << "\"\n"
                          << "wait-until pref Currency int 2000 within 300\n"
                          << "wait 0.2\n"
                          << "expect pref Green0 float == 0.9\n"
                          << "expect active paintWindow no\n"
                          << "expect active paintConfirmWindow no\n";
    // Once the garage has been drawn, focus the game's window and type a key every 0.3 s, each
    // held for 30 ms: the game's clock runs ahead of the wall clock here, so a key held longer
    // (xdotool's own `key --delay 300` holds each for 150 ms) may last past the menus' key repeat
    // (0.4 s of game time) and move the focus twice.
    const std::string typist = "(for i in $(seq 600); do [ -s '" + ready.string() +
                               "' ] && break; sleep 0.1; done; "
                               "xdotool search --sync --name '^Slipstream$' windowfocus --sync; "
                               "for k in " +
                               std::string(kKeys) +
                               "; do xdotool keydown $k; sleep 0.03; xdotool keyup $k; sleep 0.3; done"
                               ") >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(typist.c_str()), 0);
    const GameProcess::Run run = game.run({"--culture", "en-US", "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace ss

// The garage's money screens drawn in a window (under Xvfb) in every culture the game is played
// in: each character has its glyph, and no figure leaves its box where the en-US one stays inside.
#include "support/GameProcess.h"
#include "support/PngFile.h"
#include "support/XDisplayTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

constexpr const char* kShots[] = {"money-showroom.png", "money-buy-car.png", "money-upgrade.png", "money-prizes.png",
                                  "money-unlock.png"};

// The log lines that say `what`, the culture-free part of them: which label, which text, where.
std::set<std::string> linesSaying(const std::string& log, std::string_view what) {
    std::set<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(what) != std::string::npos) lines.insert(line);
    }
    return lines;
}

class CultureScreenTest : public test::XDisplayTest, public ::testing::WithParamInterface<const char*> {
protected:
    static GameProcess::Run playMoneyScreens(const GameProcess& game, const std::string& culture) {
        return game.run({"--culture", culture, "--script", GameProcess::scenario("garage-money.script").string()});
    }
    // What en-US leaves outside its boxes: the screens' own layout, the same in every culture.
    static const std::set<std::string>& latinOverflow() {
        static const std::set<std::string> lines = [] {
            GameProcess game;
            return linesSaying(playMoneyScreens(game, "en-US").err, "does not fit its box");
        }();
        return lines;
    }
};

TEST_P(CultureScreenTest, MoneyScreensShowEveryCharacterInsideItsBox) {
    GameProcess game;
    const GameProcess::Run run = playMoneyScreens(game, GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(linesSaying(run.err, "that no font has"), ::testing::IsEmpty());
    EXPECT_EQ(linesSaying(run.err, "does not fit its box"), latinOverflow());
    for (const char* shot : kShots) {
        const test::PngFile png = test::PngFile::read(game.folder() / shot);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < png.pixelCount(); i += 7) colours.insert(png.pixel(i));
        EXPECT_GE(colours.size(), 50u) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, CultureScreenTest,
                         ::testing::Values("en-US", "de-DE", "fr-FR", "ja-JP", "th-TH", "ar-SA"),
                         [](const auto& info) { return std::string(info.param).replace(2, 1, "_"); });

}  // namespace
}  // namespace ss

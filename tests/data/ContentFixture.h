/*
 * Supplies the content tests with one valid content text, a way to derive altered copies of it,
 * and a scratch directory for tests that need real files. editedContent works on a copy and leaves
 * kValidContent as it is; its result goes to a loader as text, or through TempDirTest::write as a
 * file on disk. shippedContentFile points at the real content in the source tree instead.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace ss::test {

// A small, valid content file: two cars, two opponents, two races. Line numbers matter to the
// tests that break it, so edits replace one line with one line.
inline constexpr std::string_view kValidContent = R"([PlayableVehicles]
playerName = "Player"
startingCurrency = 1000
paintPrice = 100
brakeColorPrice = 110
rimColorPrice = 120
glassColorPrice = 130
glowPrice = 140
upgradeSpeedPrice = 200
upgradeAccelerationPrice = 210
upgradeBrakesPrice = 220
upgradeTiresPrice = 230
upgradeSteeringPrice = 240
numberOfCars = 2
vehicles = ["hatchback", "coupe"]
topSpeed = [110.0, 125.5]
levelBonusTopSpeed = [5.0, 4.5]
vehicleNames = ["Sparrow", "Kestrel"]
price = [0, 5000]
carUnlocked = [true, false]

[OpponentVehicles]
opponentNames = ["Ava", "Marco"]
vehicles = ["coupe", "hatchback"]
topSpeed = [115, 112.5]

[RaceData]
numberOfRaces = 2
raceNames = ["Harbour", "Canyon"]
raceLocked = [false, true]
unlockAmount = [0, 2000]
firstPrize = [100, 150]
secondPrize = [50, 75]
thirdPrize = [25, 40]
raceLaps = [3, 2]
lapLimit = [5, 4]
numberOfRacers = [3, 2]
racerLimit = [3, 3]
circuit = ["harbour", "canyon"]
[AudioData]
musicSelection = "Random"
music = ["Music - Neon Drive", "Music - Harbour Lights"]
menuSelect = "Menu Select"
menuBack = "Menu Back"

[InputData]
pauseKey = "p"
resetKey = "r"  # the line that kept the tables apart: later lines keep their numbers
[Garage]
purchaseLevelUnlock = "Off"
autoUnlockNextRace = "On"
lockButtonText = "Locked"
openWorldName = "Proving Ground"
developerAddress = "https://slipstream.example/developer"
reviewAddress = "https://slipstream.example/review"

[Ads]
bannerUnitId = "house-banner-garage"
interstitialUnitId = "house-interstitial-race"
storePageAddress = "https://slipstream.example/store"
)";

// One edit of kValidContent: the first line that starts with `linePrefix` becomes `replacement`.
struct ContentEdit {
    // Matched only at the start of a line, and the first match wins. "topSpeed" therefore finds
    // the players' table; the opponents' line needs a longer prefix such as "topSpeed = [115".
    std::string_view linePrefix;
    // Takes the place of the whole line but not of its newline. An empty text leaves a blank line,
    // so later lines keep their numbers.
    std::string_view replacement;
};

// Applies the edits in order to one copy, so a later edit sees the result of the earlier ones.
inline std::string editedContent(const std::vector<ContentEdit>& edits) {
    // The newline put in front lets the first line be found by the same search as the others;
    // substr(1) takes it off again.
    std::string content = "\n" + std::string(kValidContent);
    for (const ContentEdit& edit : edits) {
        const std::size_t at = content.find("\n" + std::string(edit.linePrefix));
        EXPECT_NE(at, std::string::npos) << "no line starts with " << edit.linePrefix;
        // An ASSERT cannot be used in a function that returns a value, so the edit is skipped by
        // hand: npos + 1 wraps to 0 and would put the replacement at the front of the text.
        if (at == std::string::npos) continue;
        content.replace(at + 1, content.find('\n', at + 1) - at - 1, edit.replacement);
    }
    return content.substr(1);
}

inline std::string editedContent(std::string_view linePrefix, std::string_view replacement) {
    return editedContent({ContentEdit{linePrefix, replacement}});
}

// A fresh directory under the system's temporary directory, removed with the fixture.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            // Names of parameterised tests hold slashes, which would otherwise become nested
            // directories.
            if (c == '/') c = '-';
        }
        // The process id keeps test programs that run at the same time out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() / ("slipstream-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an interrupted run with the same process id and test name may have left
        // behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, std::string_view text) const {
        const std::filesystem::path file = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps the line ends as given.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path dir_;
};

inline std::filesystem::path shippedContentFile() {
    return std::filesystem::path(SLIPSTREAM_SOURCE_DIR) / "content" / "game.toml";
}

}  // namespace ss::test

// Races as a designer adds and renames them in the content file: a copy of the shipped file with
// one more race, on a circuit another race already uses, gets its scene, its garage picture and a
// race to the finish; a renamed race keeps its circuit, its look and its picture.
#include "RaceSceneTestFixture.h"

#include "content/garage/GarageScene.h"
#include "content/garage/GarageUiPictures.h"
#include "content/race/RaceSceneSimulation.h"
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Track.h"
#include "garage/RG_GarageManager.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/UiImage.h"
#include "race/RG_SceneManager.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace ss::testing {
namespace {

// A change to one line of the content file: the line that sets `key` becomes edit(line).
struct LineEdit {
    std::string_view key;
    std::function<std::string(const std::string&)> edit;
};

// `value` as a further entry of the one-line list `line`.
LineEdit appended(std::string_view key, std::string value) {
    return {key, [value = std::move(value)](const std::string& line) {
                return line.substr(0, line.rfind(']')) + ", " + value + "]";
            }};
}

LineEdit replacedIn(std::string_view key, std::string text, std::string by) {
    return {key, [text = std::move(text), by = std::move(by)](std::string line) {
                const std::size_t at = line.find(text);
                return at == std::string::npos ? line : line.replace(at, text.size(), by);
            }};
}

bool setsKey(std::string_view line, std::string_view key) {
    if (!line.starts_with(key)) return false;
    const std::size_t sign = line.find_first_not_of(' ', key.size());
    return sign != std::string_view::npos && line[sign] == '=';
}

// The shipped content file with `edits` applied, each to the first line that sets its key.
std::string editedShippedContent(const std::vector<LineEdit>& edits) {
    std::ifstream shipped(SLIPSTREAM_SOURCE_DIR "/content/game.toml");
    std::vector<std::string> lines;
    for (std::string line; std::getline(shipped, line);) lines.push_back(line);
    for (const LineEdit& edit : edits) {
        const auto line =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return setsKey(l, edit.key); });
        EXPECT_NE(line, lines.end()) << "no line sets " << edit.key;
        if (line != lines.end()) *line = edit.edit(*line);
    }
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    return content;
}

// A sixth race, "Lighthouse", on the coastline circuit Coastline already runs on: one entry more
// in every per-race list of [RaceData].
std::vector<LineEdit> aSixthRace() {
    return {{"numberOfRaces", [](const std::string&) { return std::string("numberOfRaces = 6"); }},
            appended("raceNames", "\"Lighthouse\""),
            appended("circuit", "\"coastline\""),
            appended("raceLocked", "true"),
            appended("unlockAmount", "50000"),
            appended("firstPrize", "500"),
            appended("secondPrize", "250"),
            appended("thirdPrize", "120"),
            appended("raceLaps", "1"),
            appended("lapLimit", "3"),
            appended("numberOfRacers", "2"),
            appended("racerLimit", "12")};
}

// The edited content in a file of its own, written before the fixture loads it and removed after.
class EditedContentFile {
protected:
    explicit EditedContentFile(const std::vector<LineEdit>& edits)
        : file_(std::filesystem::temp_directory_path() /
                ("slipstream-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".toml")) {
        std::ofstream(file_, std::ios::binary) << editedShippedContent(edits);
    }
    ~EditedContentFile() { std::filesystem::remove(file_); }

    std::filesystem::path file_;
};

class RaceSceneContentFileTest : protected EditedContentFile, public RaceSceneTestFixture {
protected:
    explicit RaceSceneContentFileTest(const std::vector<LineEdit>& edits)
        : EditedContentFile(edits), RaceSceneTestFixture(true, file_) {}

    // The garage's picture of race `race`, as the race selection shows it.
    std::shared_ptr<Texture> garagePicture(int race) {
        EXPECT_TRUE(engine.loadScene(GarageScene::kName));
        frames(2);
        const RG_GarageManager* garage = engine.scene().findObjectOfType<RG_GarageManager>();
        if (!garage || static_cast<std::size_t>(race) >= garage->raceImage.size()) return nullptr;
        return garage->raceImage[static_cast<std::size_t>(race)]->getComponent<UiImage>()->texture;
    }
};

class ASixthRaceTest : public RaceSceneContentFileTest {
protected:
    ASixthRaceTest() : RaceSceneContentFileTest(aSixthRace()) {}
};

TEST_F(ASixthRaceTest, GetsItsSceneAndItsCircuitsPictureAndIsRacedToTheFinish) {
    ASSERT_EQ(data->raceData.numberOfRaces, 6);
    EXPECT_TRUE(engine.scenes().contains("5Lighthouse"));

    const std::shared_ptr<Texture> picture = garagePicture(5);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, GarageUiPictures::circuitPicture(engine, "coastline"));

    RaceSceneSimulation::Options options;
    options.race = 5;
    options.laps = 1;
    options.racers = 2;
    options.untilEveryoneFinished = false;
    const RaceSceneSimulation::Result race = RaceSceneSimulation::run(engine, *data, options);
    ASSERT_TRUE(race.ran) << race.scene;
    EXPECT_EQ(race.scene, "5Lighthouse");
    ASSERT_EQ(race.racers.size(), 2u);
    EXPECT_TRUE(race.racers.front().finished);
    EXPECT_EQ(race.racers.front().lapTimes.size(), 1u);
}

class ARenamedRaceTest : public RaceSceneContentFileTest {
protected:
    ARenamedRaceTest() : RaceSceneContentFileTest({replacedIn("raceNames", "\"Canyon\"", "\"Red Rock\"")}) {}
};

TEST_F(ARenamedRaceTest, KeepsItsCircuitItsLookAndItsPicture) {
    ASSERT_EQ(data->raceData.raceNames.at(1), "Red Rock");
    const Circuit& canyon = CircuitCatalogue::get("canyon");

    const std::shared_ptr<Texture> picture = garagePicture(1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, GarageUiPictures::circuitPicture(engine, canyon.id));

    loadRace(1);
    EXPECT_EQ(engine.activeSceneName(), "1Red Rock");
    const Track track = Track::build(canyon.design);
    const std::vector<Ref<GameObject>>& waypoints = manager().Waypoints;
    ASSERT_EQ(waypoints.size(), track.placements().gates().size());
    for (std::size_t k = 0; k < waypoints.size(); ++k) {
        EXPECT_LT(glm::distance(waypoints[k]->transform().position(), track.placements().gates()[k].pose.position),
                  1e-3f)
            << k;
    }
    const RenderEnvironment* environment = engine.scene().findObjectOfType<RenderEnvironment>();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->sky.zenithColour, canyon.look.sky.zenithColour);
    EXPECT_EQ(environment->fog.colour, canyon.look.fog.colour);
}

}  // namespace
}  // namespace ss::testing

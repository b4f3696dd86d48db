/*
 * Checks the catalogue of car bodies by building models from their names and comparing them. The
 * names are held against the fixed list and against the vehicles in the content file, so a name
 * that data uses but code cannot build shows up here. The proportions are then compared between
 * bodies, and deliberately spoilt designs are given to the shell to see that it refuses them. The
 * tests share no state and can run in any order.
 */
#include "content/cars/CarBodyDesign.h"
#include "content/cars/CarBodyShell.h"
#include "content/cars/CarModelCatalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// ElementsAre fixes the order as well as the names. The strangers show that the lookup neither
// ignores case nor trims spaces.
TEST(CarModelCatalog, KnowsTheSixBodiesByTheirExactNames) {
    EXPECT_THAT(CarModelCatalog::knownBodies(),
                ElementsAre("hatchback", "coupe", "roadster", "muscle", "grandtourer", "hypercar"));
    for (std::string_view body : CarModelCatalog::knownBodies()) EXPECT_TRUE(CarModelCatalog::isKnownBody(body));
    for (std::string_view stranger : {"", "Hatchback", "hatchback ", "truck"}) {
        EXPECT_FALSE(CarModelCatalog::isKnownBody(stranger)) << '"' << stranger << '"';
    }
}

TEST(CarModelCatalog, UnknownBodyIsRefusedWithItsNameAndTheKnownOnes) {
    // The exception is caught by hand because its message is examined as well as its type. An
    // exception of another type would pass this handler and be reported by the test framework as a
    // failure.
    try {
        CarModelCatalog::build("truck");
        FAIL() << "built a body that does not exist";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr("\"truck\""));
        for (std::string_view body : CarModelCatalog::knownBodies()) EXPECT_THAT(message, HasSubstr(std::string(body)));
    }
}

TEST(CarModelCatalog, EveryBodyTheContentFileNamesExists) {
    const toml::table content = toml::parse_file(SLIPSTREAM_SOURCE_DIR "/content/game.toml");
    for (const char* table : {"PlayableVehicles", "OpponentVehicles"}) {
        const toml::array* vehicles = content[table]["vehicles"].as_array();
        // A missing table or key gives a null pointer here, so the loop below may only run after
        // this check.
        ASSERT_NE(vehicles, nullptr) << table;
        for (const toml::node& node : *vehicles) {
            // An entry that is not a string becomes an empty name, which is no known body, so it
            // fails the check below as well.
            const std::string body = node.value_or(std::string());
            EXPECT_TRUE(CarModelCatalog::isKnownBody(body)) << table << ": \"" << body << '"';
        }
    }
}

TEST(CarModelCatalog, BodiesKeepTheCharacterTheirNamesPromise) {
    std::map<std::string, CarModel> cars;
    for (std::string_view body : CarModelCatalog::knownBodies()) cars.emplace(body, CarModelCatalog::build(body));
    // The roof is measured by the top of the glass, since a bound over the whole hypercar would
    // take in its wing, which stands above the roof.
    const auto roofTop = [](const CarModel& car) { return car.slotBounds(CarModel::Slot::Glass).max.y; };
    for (const auto& [name, car] : cars) {
        if (name == "hypercar") continue;
        EXPECT_LT(roofTop(cars.at("hypercar")), roofTop(car)) << "the hypercar is the lowest, not " << name;
        if (name != "muscle") {
            EXPECT_LT(car.size.x, cars.at("muscle").size.x) << "the muscle car is the widest";
        }
        if (name != "grandtourer") {
            // Length allows a tie with the longest car, while the width check above and the
            // shortest-car check below are strict.
            EXPECT_LE(car.size.z, cars.at("grandtourer").size.z) << "the GT is the longest";
        }
        if (name != "hatchback") {
            EXPECT_GT(car.size.z, cars.at("hatchback").size.z) << "the hatchback is the shortest";
        }
    }
    // The wing stands above the hypercar's roof; the hatchback's roof is the highest.
    EXPECT_GT(cars.at("hypercar").slotBounds(CarModel::Slot::Trim).max.y, roofTop(cars.at("hypercar")) + 0.05f);
    // The loop includes the hatchback itself, so the comparison has to allow equality.
    for (const auto& [name, car] : cars) EXPECT_LE(car.size.y, cars.at("hatchback").size.y) << name;

    // No two bodies share their proportions.
    for (auto a = cars.begin(); a != cars.end(); ++a) {
        // Starting after a compares each pair once: six bodies make 15 pairs.
        for (auto b = std::next(a); b != cars.end(); ++b) {
            const glm::vec3 difference = glm::abs(a->second.size - b->second.size);
            // One clearly different dimension is enough: two bodies of equal width and height pass
            // if their lengths differ by 0.06, but fail at 0.04 on every axis.
            EXPECT_GT(std::max({difference.x, difference.y, difference.z}), 0.05f) << a->first << " / " << b->first;
        }
    }
}

TEST(CarBodyShell, RefusesProportionsThatLeaveNoBodyOverAWheel) {
    CarBodyDesign windscreenOverTheWheels = CarBodyDesign::all().front();
    // The windscreen now starts directly over the front axle, which leaves no bonnet above the
    // wheel.
    windscreenOverTheWheels.windscreenBase = windscreenOverTheWheels.frontAxle();
    CarBodyDesign archThroughTheBonnet = CarBodyDesign::all().front();
    // Both ends of the bonnet drop to 0.5, while a wheel of radius 0.3 already reaches 0.6 above
    // the ground.
    archThroughTheBonnet.cowlHeight = archThroughTheBonnet.noseHeight = 0.5f;
    for (const CarBodyDesign& design : {windscreenOverTheWheels, archThroughTheBonnet}) {
        try {
            CarBodyShell shell(design);
            // Unlike FAIL(), this does not leave the test, so the second design is tried even if
            // the first was wrongly accepted.
            ADD_FAILURE() << "accepted a body that cannot be built";
        } catch (const std::logic_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("\"hatchback\""));
        }
    }
}

}  // namespace
}  // namespace ss

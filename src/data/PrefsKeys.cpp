/*
 * Builds the numbered and named keys of the saved data by joining fixed words with a number or a
 * race name. Two of the builders pick words from tables by an enumeration's value, so those tables
 * and the enumerators in the header must keep the same order. Changing a word here cuts the game
 * off from values saved under the old key.
 */
#include "data/PrefsKeys.h"

#include <fmt/format.h>

#include <array>

namespace ss::prefs_keys {

namespace {

// Indexed by the enumerations' values.
constexpr std::array<std::string_view, 5> upgradePrefixes{"CarTopSpeedLevel", "CarTorqueLevel", "CarBrakeLevel",
                                                          "CarTireTractionLevel", "CarSteerSensitivityLevel"};
constexpr std::array<std::string_view, 3> channelNames{"Red", "Green", "Blue"};
constexpr std::array<std::string_view, 5> partSuffixes{"", "Glow", "Brake", "Rim", "Glass"};

template <typename Enum, std::size_t N>
std::string_view lookup(const std::array<std::string_view, N>& names, Enum value) {
    // at() throws std::out_of_range for an enumerator that has no name in the table, instead of
    // reading past its end.
    return names.at(static_cast<std::size_t>(value));
}

std::string numbered(std::string_view prefix, int number) { return fmt::format("{}{}", prefix, number); }

}  // namespace

std::string carUnlocked(int car) { return numbered("Car Unlocked", car); }

std::string upgradeLevel(Upgrade upgrade, int car) { return numbered(lookup(upgradePrefixes, upgrade), car); }

// The channel comes before the part: Rim, Green and car 12 give "GreenRim12".
std::string colourChannel(ColourPart part, ColourChannel channel, int car) {
    return fmt::format("{}{}{}", lookup(channelNames, channel), lookup(partSuffixes, part), car);
}

std::string alphaGlass(int car) { return numbered("AlphaGlass", car); }

std::string raceLaps(int race) { return fmt::format("Race {} Laps", race); }

std::string raceReward(int place) { return numbered("Race Reward", place); }

std::string bestTime(int race) { return numbered("Best Time", race); }

std::string raceLock(std::string_view raceName) { return fmt::format("RaceLock{}", raceName); }

std::string raceName(int race) { return numbered("RaceName", race); }

}  // namespace ss::prefs_keys

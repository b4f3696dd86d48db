#pragma once

// The one table of every key the racing game keeps in its PrefsStore, the fixed texts it stores
// and the defaults its readers assume. Keys are matched exactly, case and blanks included.
// Car and race numbers are appended in plain decimal (no sign, no leading zeros, no separators):
// carTopSpeedLevel(3) is "CarTopSpeedLevel3", raceLaps(0) is "Race 0 Laps". Numbers are >= 0.

#include <string>
#include <string_view>

namespace ss::prefs_keys {

// Layout version of the saved data (string); see prefs_values::layoutVersion.
constexpr std::string_view currentVersion() { return "CURRENTVERSION"; }
// The player's balance (int); readers default to the configured starting currency.
constexpr std::string_view currency() { return "Currency"; }
// The car the player drives (int).
constexpr std::string_view vehicleNumber() { return "Vehicle Number"; }
// 1 once the player has bought car n (int).
std::string carUnlocked(int car);

// Bought performance levels of a car, 0 .. prefs_values::topUpgradeLevel (int).
enum class Upgrade { TopSpeed, Torque, Brake, TireTraction, SteerSensitivity };
std::string upgradeLevel(Upgrade upgrade, int car);
inline std::string carTopSpeedLevel(int car) { return upgradeLevel(Upgrade::TopSpeed, car); }
inline std::string carTorqueLevel(int car) { return upgradeLevel(Upgrade::Torque, car); }
inline std::string carBrakeLevel(int car) { return upgradeLevel(Upgrade::Brake, car); }
inline std::string carTireTractionLevel(int car) { return upgradeLevel(Upgrade::TireTraction, car); }
inline std::string carSteerSensitivityLevel(int car) { return upgradeLevel(Upgrade::SteerSensitivity, car); }

// Colour channels of a car, 0 .. 1 (float): "Red3", "GreenGlow3", "BlueBrake3", "RedRim3", "RedGlass3".
enum class ColourPart { Paint, Glow, Brake, Rim, Glass };
enum class ColourChannel { Red, Green, Blue };
std::string colourChannel(ColourPart part, ColourChannel channel, int car);
// Opacity of the glass tint (float).
std::string alphaGlass(int car);

// The race selected or to be played next (int).
constexpr std::string_view raceNumber() { return "Race Number"; }
// Laps chosen for race n (int); readers default to the configured laps of that race.
std::string raceLaps(int race);
// Prize money of place 1, 2 or 3 of the selected race (int): "Race Reward1" .. "Race Reward3".
std::string raceReward(int place);
// Best finishing time of race n in seconds (float).
std::string bestTime(int race);
// prefs_values::unlocked once the race of that configured name is unlocked (string).
std::string raceLock(std::string_view raceName);
// prefs_values::trueText or prefs_values::falseText (string).
constexpr std::string_view autoUnlockNextRace() { return "AutoUnlockNextRace"; }
// The configured number of races (int); written for outside tools, read by no game code.
constexpr std::string_view numberOfRaces() { return "NumberOfRaces"; }
// The configured name of race n >= 1 (string); written for outside tools, read by no game code.
std::string raceName(int race);
// prefs_values::singlePlayer or prefs_values::multiplayer (string).
constexpr std::string_view gameMode() { return "Game Mode"; }
// prefs_values::sceneReloaded after the garage reloads itself (string).
constexpr std::string_view hostDrop() { return "HOSTDROP"; }
// prefs_values::on or prefs_values::off (string).
constexpr std::string_view audio() { return "Audio"; }
// Index of the graphics quality level (int).
constexpr std::string_view quality() { return "Quality"; }
// How hard the opponents race (int): prefs_values::easy, normal or hard; see knownDifficulty.
constexpr std::string_view difficulty() { return "Difficulty"; }

}  // namespace ss::prefs_keys

namespace ss::prefs_values {

constexpr std::string_view layoutVersion = "1.04";
constexpr int carOwned = 1;
constexpr int topUpgradeLevel = 9;  // the highest performance level the garage sells
constexpr std::string_view unlocked = "UNLOCKED";
constexpr std::string_view trueText = "TRUE";
constexpr std::string_view falseText = "FALSE";
constexpr std::string_view singlePlayer = "SINGLE PLAYER";
constexpr std::string_view multiplayer = "MULTIPLAYER";
constexpr std::string_view sceneReloaded = "SCENERELOADED";
constexpr std::string_view on = "ON";
constexpr std::string_view off = "OFF";
constexpr int easy = 0;
constexpr int normal = 1;
constexpr int hard = 2;
// A stored difficulty that is none of the three reads as normal.
constexpr int knownDifficulty(int stored) { return stored >= easy && stored <= hard ? stored : normal; }

}  // namespace ss::prefs_values

// What readers assume for an absent key. Defaults that come from the configuration (starting
// currency, a race's laps, the prize amounts) live with that configuration instead.
namespace ss::prefs_defaults {

constexpr int vehicleNumber = 0;
constexpr int carUnlocked = 0;
constexpr int upgradeLevel = 0;
constexpr int raceNumber = 0;
constexpr float bestTime = 9999.99f;
constexpr float alphaGlass = 0.5f;
constexpr std::string_view audio = prefs_values::on;
constexpr int quality = 0;
constexpr int difficulty = prefs_values::normal;

// White paint, callipers, rims and glass; black (no) neon glow.
constexpr float colourChannel(prefs_keys::ColourPart part) {
    return part == prefs_keys::ColourPart::Glow ? 0.0f : 1.0f;
}

}  // namespace ss::prefs_defaults

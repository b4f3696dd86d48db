/*
 * Turns content text into a GameData and throws at the first fault. The text passes a shape check,
 * is parsed, and has its top-level names compared with a fixed list before a table is read. Each
 * table then gets its own reader and a fill function that pulls out the fields, checks them and
 * stores them in a fresh asset. The order of the tables matters: the player's name is needed to
 * check the opponents, and the number of opponents bounds the racers of a race. The run-time lists
 * are sized last, from the number of cars read earlier.
 */
#include "data/ContentLoader.h"

#include "data/ContentError.h"
#include "data/TomlShapeCheck.h"
#include "data/TomlTableReader.h"
#include "platform/core/InputFile.h"
#include "platform/core/MessageText.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace ss {
namespace {

// These names must match the ones loadText passes to readTable. The list is checked first, so a
// table read there but missing here would be refused as unknown. The order of the entries has no
// effect.
constexpr std::array<std::string_view, 7> kTables = {"PlayableVehicles", "OpponentVehicles", "RaceData", "AudioData",
                                                     "InputData",        "Garage",           "Ads"};

// Returns an empty string for an acceptable value, which is how `checked` recognises an entry
// without a fault; -5 gives "is -5, must not be negative".
template <typename T>
std::string negativeProblem(T value) {
    return value < T{0} ? fmt::format("is {}, must not be negative", value) : std::string();
}

// `fail` does not return, so a caller gets 0 or more.
std::int32_t readNotNegative(TomlTableReader& reader, std::string_view key) {
    const std::int32_t value = reader.integer(key);
    if (value < 0) reader.fail(key, negativeProblem(value));
    return value;
}

// Counts (cars, races) bound every per-car or per-race loop, so they must be at least 1.
std::int32_t readCount(TomlTableReader& reader, std::string_view key) {
    // A count of at least 1 also means that entry 0 exists in each list checked against it; the
    // rules for the starter car and the first race read that entry directly.
    const std::int32_t value = reader.integer(key);
    if (value < 1) reader.fail(key, fmt::format("is {}, must be at least 1", value));
    return value;
}

std::string readHttpsAddress(TomlTableReader& reader, std::string_view key) {
    std::string address = reader.text(key);
    constexpr std::string_view scheme = "https://";
    const bool hasHost = address.size() > scheme.size() && address.compare(0, scheme.size(), scheme) == 0 &&
                         address[scheme.size()] != '/';
    // A space is refused anywhere in the address, not just in the host.
    if (!hasHost || address.find(' ') != std::string::npos) {
        reader.fail(key, fmt::format("is \"{}\", must be an https:// web address", address));
    }
    return address;
}

// The comparison is exact, so "on" is refused. No return follows the last call because `fail`
// leaves by throwing.
GarageSettings::Switch readSwitch(TomlTableReader& reader, std::string_view key) {
    const std::string value = reader.text(key);
    if (value == "On") return GarageSettings::Switch::On;
    if (value == "Off") return GarageSettings::Switch::Off;
    reader.fail(key, fmt::format("is \"{}\", must be On or Off", value));
}

// Reads the lists that hold one entry per car, race or opponent, checks their length and, where
// asked, every entry.
class CountedLists {
public:
    // Only a reference to the reader is kept, so this object must not outlive it; the fill
    // functions use it as a local beside the reader they were given. `countName` serves only the
    // wording of the length message.
    CountedLists(TomlTableReader& reader, std::size_t count, std::string countName)
        : reader_(reader), count_(count), countName_(std::move(countName)) {}

    // These four check the length alone. The stricter methods below start from them, so a list of
    // the wrong length is reported for its length before its entries are looked at.
    std::vector<std::int32_t> integers(std::string_view key) { return counted(key, reader_.integers(key)); }
    std::vector<float> numbers(std::string_view key) { return counted(key, reader_.numbers(key)); }
    std::vector<bool> booleans(std::string_view key) { return counted(key, reader_.booleans(key)); }
    std::vector<std::string> texts(std::string_view key) { return counted(key, reader_.texts(key)); }

    std::vector<std::int32_t> notNegative(std::string_view key) {
        return checked(key, integers(key), [](std::int32_t value, std::size_t) { return negativeProblem(value); });
    }

    std::vector<float> notNegativeNumbers(std::string_view key) {
        return checked(key, numbers(key), [](float value, std::size_t) { return negativeProblem(value); });
    }

    // Entries within 0..1; an absent list is every entry `absent`.
    std::vector<float> optionalShares(std::string_view key, float absent) {
        // A list that is present must be complete: with 3 opponents, two values fail on the count,
        // and the third is not filled in with `absent`.
        if (!reader_.holds(key)) return std::vector<float>(count_, absent);
        return checked(key, numbers(key), [](float value, std::size_t) {
            return value >= 0.0f && value <= 1.0f ? std::string() : fmt::format("is {}, must be within 0..1", value);
        });
    }

    // Zero is refused here, unlike in notNegativeNumbers.
    std::vector<float> positive(std::string_view key) {
        return checked(key, numbers(key), [](float value, std::size_t) {
            return value > 0.0f ? std::string() : fmt::format("is {}, must be above 0", value);
        });
    }

    std::vector<std::int32_t> atLeastOne(std::string_view key) {
        return checked(key, integers(key), [](std::int32_t value, std::size_t) {
            return value >= 1 ? std::string() : fmt::format("is {}, must be at least 1", value);
        });
    }

    // Entries within 1..limit, where the limit may differ per entry (`limits[i]`).
    std::vector<std::int32_t> withinOneTo(std::string_view key, const std::vector<std::int32_t>& limits,
                                          std::string_view limitName) {
        // `limits` needs an entry for each index of the list; callers pass one that has the same
        // count. A value of 7 where the limit is 5 reads "is 7, must be within 1..lapLimit (5)".
        // The lambda holds `limits` by reference, which is enough even for a temporary because
        // `checked` finishes within this call.
        return checked(key, integers(key), [&](std::int32_t value, std::size_t i) {
            if (value >= 1 && value <= limits[i]) return std::string();
            return fmt::format("is {}, must be within 1..{} ({})", value, limitName, limits[i]);
        });
    }

private:
    // Passes the list through unchanged once its length equals the count. Two entries for three
    // cars give "has 2 entries, numberOfCars is 3".
    template <typename T>
    std::vector<T> counted(std::string_view key, std::vector<T> values) {
        if (values.size() != count_) {
            reader_.fail(key, fmt::format("has {} {}, {} is {}", values.size(),
                                          values.size() == 1 ? "entry" : "entries", countName_, count_));
        }
        return values;
    }

    // `problemOf(value, index)` describes what is wrong with an entry, or is empty.
    template <typename T, typename ProblemOf>
    std::vector<T> checked(std::string_view key, std::vector<T> values, ProblemOf problemOf) {
        // Entries are tried in list order and `failEntry` throws, so only the first bad one is
        // reported. The index goes to `problemOf` as well, for limits that differ per entry.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string problem = problemOf(values[i], i);
            if (!problem.empty()) reader_.failEntry(key, i, problem);
        }
        return values;
    }

    // Borrowed from readTable, which owns the reader for the time of one table.
    TomlTableReader& reader_;
    std::size_t count_;
    std::string countName_;
};

// Reads one table into a fresh asset; a field the table holds but `fill` never read is an error.
template <typename Asset, typename Fill>
Asset readTable(const toml::table& document, const std::string& file, std::string tableName, Fill fill) {
    // The steps must stay in this order: the reader learns which keys are known from what `fill`
    // asks for, so rejecting unknown keys before `fill` has run would refuse valid fields. Members
    // that `fill` leaves alone keep the defaults of the asset's class.
    TomlTableReader reader(document, std::move(tableName), file);
    Asset asset;
    fill(reader, asset);
    reader.rejectUnknownKeys();
    return asset;
}

// Joins parallel lists into one template per car. `topSpeeds` is indexed by the position in
// `models`, so it must be at least as long; callers ensure this by reading both through the same
// CountedLists.
std::vector<VehicleTemplate> makeTemplates(const std::vector<std::string>& models, const std::vector<float>& topSpeeds,
                                           const std::vector<float>& levelBonuses) {
    std::vector<VehicleTemplate> templates(models.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
        templates[i].model = models[i];
        templates[i].m_Topspeed = topSpeeds[i];
        // An empty list means that these cars have no level bonuses, as with opponents, and the
        // template keeps its default.
        if (!levelBonuses.empty()) templates[i].levelBonusTopSpeed = levelBonuses[i];
    }
    return templates;
}

// The run-time lists (levels, colours, material references) get one entry per car, so every
// per-car loop of the garage finds its entry before anything is loaded into it.
void sizeRunTimeLists(PlayableVehicles& vehicles, CarColorData& colours) {
    const auto cars = static_cast<std::size_t>(vehicles.numberOfCars);
    for (auto* levels : {&vehicles.topSpeedLevel, &vehicles.torqueLevel, &vehicles.brakeTorqueLevel,
                         &vehicles.tireTractionLevel, &vehicles.steerSensitivityLevel}) {
        // `assign` replaces the whole list, so its length is exactly the number of cars whatever
        // it held before. With 3 cars each level list becomes 0, 0, 0.
        levels->assign(cars, 0);
    }
    for (auto* material :
         {&vehicles.carMaterial, &vehicles.brakeMaterial, &vehicles.glassMaterial, &vehicles.rimMaterial}) {
        // An empty MaterialRef is a null shared pointer, so code must not use an entry before the
        // garage has filled it in.
        material->assign(cars, MaterialRef{});
    }
    vehicles.carGlowLight.assign(cars, ParticleSystemRef{});
    for (auto* channel :
         {&colours.redValues, &colours.blueValues, &colours.greenValues, &colours.redGlowValues,
          &colours.blueGlowValues, &colours.greenGlowValues, &colours.redGlassValues, &colours.blueGlassValues,
          &colours.greenGlassValues, &colours.alphaGlassValues, &colours.redBrakeValues, &colours.blueBrakeValues,
          &colours.greenBrakeValues, &colours.redRimValues, &colours.blueRimValues, &colours.greenRimValues}) {
        // A colour channel missing from this list would stay empty, and reading it by car index
        // would go past its end. A new channel in CarColorData has to be added here too.
        channel->assign(cars, 0.0f);
    }
}

// Each entry must be a name `check` knows; `what` says what kind of thing it names.
void requireKnownNames(TomlTableReader& reader, std::string_view key, const std::vector<std::string>& entries,
                       const std::function<bool(std::string_view)>& check, std::string_view what) {
    // An unset std::function throws when called, so it is tested first. This is what lets loadText
    // run with the default ContentNames and accept each name.
    if (!check) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!check(entries[i])) reader.failEntry(key, i, fmt::format("is \"{}\", not {}", entries[i], what));
    }
}

// The single-value form of requireKnownNames: an unset check accepts the name here too, and a
// refused one is reported against the key instead of an entry.
void requireKnownName(TomlTableReader& reader, std::string_view key, const std::string& value,
                      const std::function<bool(std::string_view)>& check, std::string_view what) {
    if (check && !check(value)) reader.fail(key, fmt::format("is \"{}\", not {}", value, what));
}

void fillPlayableVehicles(TomlTableReader& reader, PlayableVehicles& vehicles, const ContentNames& names) {
    // The name is optional; without it the default of PlayableVehicles stays. Either way it is
    // settled before the opponents are read, and they are compared with it.
    if (std::optional<std::string> name = reader.optionalText("playerName")) vehicles.playerName = *name;
    vehicles.startingCurrency = readNotNegative(reader, "startingCurrency");
    using Price = std::int32_t PlayableVehicles::*;
    // Pairs each key with the member it fills, so one loop reads and checks them. The array size
    // must equal the number of rows: a spare element would hold an empty key and a null member
    // pointer, and the loop below would write through it.
    constexpr std::array<std::pair<std::string_view, Price>, 10> prices = {{
        {"paintPrice", &PlayableVehicles::paintPrice},
        {"brakeColorPrice", &PlayableVehicles::brakeColorPrice},
        {"rimColorPrice", &PlayableVehicles::rimColorPrice},
        {"glassColorPrice", &PlayableVehicles::glassColorPrice},
        {"glowPrice", &PlayableVehicles::glowPrice},
        {"upgradeSpeedPrice", &PlayableVehicles::upgradeSpeedPrice},
        {"upgradeAccelerationPrice", &PlayableVehicles::upgradeAccelerationPrice},
        {"upgradeBrakesPrice", &PlayableVehicles::upgradeBrakesPrice},
        {"upgradeTiresPrice", &PlayableVehicles::upgradeTiresPrice},
        {"upgradeSteeringPrice", &PlayableVehicles::upgradeSteeringPrice},
    }};
    for (const auto& [key, field] : prices) vehicles.*field = readNotNegative(reader, key);
    // This has to be read before the per-car lists, since their lengths are checked against it.
    vehicles.numberOfCars = readCount(reader, "numberOfCars");

    CountedLists perCar(reader, static_cast<std::size_t>(vehicles.numberOfCars), "numberOfCars");
    const std::vector<std::string> models = perCar.texts("vehicles");
    requireKnownNames(reader, "vehicles", models, names.isCarModel, "a car body of the game");
    const std::vector<float> topSpeeds = perCar.positive("topSpeed");
    const std::vector<float> levelBonuses = perCar.notNegativeNumbers("levelBonusTopSpeed");
    // The three lists have passed the same count, so entry i of each belongs to car i.
    vehicles.vehicles = makeTemplates(models, topSpeeds, levelBonuses);
    vehicles.vehicleNames = perCar.texts("vehicleNames");
    vehicles.price = perCar.notNegative("price");
    vehicles.carUnlocked = perCar.booleans("carUnlocked");
    // Entry 0 can be read without a length test, because the count is at least 1 and the list has
    // matched it.
    if (!vehicles.carUnlocked[0]) {
        reader.failEntry("carUnlocked", 0, "is false, but car 0 is the starter car and must be owned");
    }
}

// Waypoint reports find a racer by its name, so two racers of one name would share progress.
void requireDistinctRacerNames(TomlTableReader& reader, const std::vector<std::string>& names,
                               const std::string& playerName) {
    // Each name is compared with the player's and then with the names before it, so a clash is
    // reported at the later entry. For "A", "B", "A" the search at index 2 covers entries 0 and 1,
    // finds 0, and the message says "like entry 0".
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == playerName) {
            reader.failEntry(
                "opponentNames", i,
                fmt::format("is \"{}\", the player's name; every racer needs a name of its own", names[i]));
        }
        const auto earlier = std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]);
        if (earlier != names.begin() + static_cast<std::ptrdiff_t>(i)) {
            reader.failEntry("opponentNames", i,
                             fmt::format("is \"{}\" like entry {}; every racer needs a name of its own", names[i],
                                         earlier - names.begin()));
        }
    }
}

void fillOpponentVehicles(TomlTableReader& reader, OpponentVehicles& opponents, const std::string& playerName,
                          const ContentNames& names) {
    // Opponents have no count key; the length of this list is the count for the others, so it must
    // come first. No minimum is set here: with no names the other lists must be empty or, for the
    // two optional ones, absent.
    opponents.opponentNames = reader.texts("opponentNames");
    requireDistinctRacerNames(reader, opponents.opponentNames, playerName);
    CountedLists perOpponent(reader, opponents.opponentNames.size(), "the number of opponentNames");
    const std::vector<std::string> models = perOpponent.texts("vehicles");
    requireKnownNames(reader, "vehicles", models, names.isCarModel, "a car body of the game");
    const std::vector<float> topSpeeds = perOpponent.positive("topSpeed");
    // The empty third list leaves the level bonus of the opponents' templates at its default.
    opponents.vehicles = makeTemplates(models, topSpeeds, {});
    // Each opponent's driver.
    opponents.skill = perOpponent.optionalShares("skill", OpponentVehicles::kDefaultSkill);
    opponents.aggression = perOpponent.optionalShares("aggression", OpponentVehicles::kDefaultAggression);
}

// Prizes are paid as 32-bit products of factor, laps and racers; the largest set-up must fit.
void requirePrizesFit(TomlTableReader& reader, std::string_view key, const std::vector<std::int32_t>& factors,
                      const RaceData& races) {
    // The product is formed in 64 bits so that it can go past the 32-bit limit and be compared
    // with it. A factor of 100,000,000 with 5 laps and 6 racers gives 3,000,000,000, above
    // 2,147,483,647, and is refused; 1,000 gives 30,000 and passes. The limits are used instead of
    // the preset laps and racers because those are the largest values the file permits.
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const std::int64_t largest = std::int64_t{factors[i]} * races.lapLimit[i] * races.racerLimit[i];
        if (largest > std::numeric_limits<std::int32_t>::max()) {
            reader.failEntry(key, i,
                             fmt::format("is {}; with {} laps and {} racers the prize exceeds the 32-bit range",
                                         factors[i], races.lapLimit[i], races.racerLimit[i]));
        }
    }
}

void fillRaceData(TomlTableReader& reader, RaceData& races, std::size_t opponentCount, const ContentNames& names) {
    // The number of races fixes the length of each list below, so it is read first.
    races.numberOfRaces = readCount(reader, "numberOfRaces");
    CountedLists perRace(reader, static_cast<std::size_t>(races.numberOfRaces), "numberOfRaces");
    races.raceNames = perRace.texts("raceNames");
    races.circuit = perRace.texts("circuit");
    requireKnownNames(reader, "circuit", races.circuit, names.isCircuit, "a circuit of the game");
    races.raceLocked = perRace.booleans("raceLocked");
    // Only race 0's lock comes from here; a paid unlock of race 0 would be forgotten at the next start.
    if (races.raceLocked[0]) reader.failEntry("raceLocked", 0, "is true, but race 0 must be open from the start");
    races.unlockAmount = perRace.notNegative("unlockAmount");
    races.firstPrize = perRace.notNegative("firstPrize");
    races.secondPrize = perRace.notNegative("secondPrize");
    races.thirdPrize = perRace.notNegative("thirdPrize");
    races.lapLimit = perRace.atLeastOne("lapLimit");
    // Needs `lapLimit` from the line before. The bound is taken race by race: limits of 3 and 10
    // allow laps of 3 and 10 but not of 10 and 3.
    races.raceLaps = perRace.withinOneTo("raceLaps", races.lapLimit, "lapLimit");
    // Every racer after the player drives an opponent of its own.
    const auto racersAvailable =
        static_cast<std::int32_t>(std::min<std::size_t>(opponentCount + 1, std::numeric_limits<std::int32_t>::max()));
    // The same bound applies to each race, so it is repeated once per race to fit withinOneTo.
    // With 5 opponents a race may admit 1 to 6 racers; with none, only 1. The count is capped
    // before its cast to 32 bits so that the conversion cannot overflow.
    races.racerLimit = perRace.withinOneTo(
        "racerLimit", std::vector<std::int32_t>(static_cast<std::size_t>(races.numberOfRaces), racersAvailable),
        "opponents + 1");
    // `racerLimit` must be filled by now, because it is the upper bound of the starting number of
    // racers.
    races.numberOfRacers = perRace.withinOneTo("numberOfRacers", races.racerLimit, "racerLimit");
    // The prize checks come last because they multiply by `lapLimit` and `racerLimit`, which have
    // to be read and found in range first.
    requirePrizesFit(reader, "firstPrize", races.firstPrize, races);
    requirePrizesFit(reader, "secondPrize", races.secondPrize, races);
    requirePrizesFit(reader, "thirdPrize", races.thirdPrize, races);
}

void fillAudioData(TomlTableReader& reader, AudioData& audio, const ContentNames& names) {
    // The text must match one of the two names exactly; anything else stops the load instead of
    // falling back to the default order.
    const std::string selection = reader.text("musicSelection");
    if (selection == "ListOrder") {
        audio.musicSelection = AudioData::MusicSelection::ListOrder;
    } else if (selection == "Random") {
        audio.musicSelection = AudioData::MusicSelection::Random;
    } else {
        reader.fail("musicSelection", fmt::format("is \"{}\", must be ListOrder or Random", selection));
    }
    // The number of tracks is free, so this list is read straight from the reader and not through
    // CountedLists.
    audio.music = reader.texts("music");
    requireKnownNames(reader, "music", audio.music, names.isSound, "a sound of the game");
    audio.menuSelect = reader.text("menuSelect");
    requireKnownName(reader, "menuSelect", audio.menuSelect, names.isSound, "a sound of the game");
    audio.menuBack = reader.text("menuBack");
    requireKnownName(reader, "menuBack", audio.menuBack, names.isSound, "a sound of the game");
}

void fillInputData(TomlTableReader& reader, InputData& input, const ContentNames& names) {
    // Gives both keys the same name check and returns the text as written in the file.
    const auto readKey = [&](std::string_view key) {
        std::string name = reader.text(key);
        requireKnownName(reader, key, name, names.isKeyName, "a key name (as SDL names keys, in lower case)");
        return name;
    };
    input.pauseKey = readKey("pauseKey");
    input.resetKey = readKey("resetKey");
    // One key cannot serve both actions. The test for an empty name keeps two empty settings from
    // being reported as a clash.
    if (!input.resetKey.empty() && input.resetKey == input.pauseKey)
        reader.fail("resetKey", fmt::format("is \"{}\", the pause key too", input.resetKey));
}

void fillGarageSettings(TomlTableReader& reader, GarageSettings& garage, const ContentNames& names) {
    // Both switches are required here; the On defaults of GarageSettings do not stand in for a
    // missing key.
    garage.purchaseLevelUnlock = readSwitch(reader, "purchaseLevelUnlock");
    garage.autoUnlockNextRace = readSwitch(reader, "autoUnlockNextRace");
    garage.lockButtonText = reader.text("lockButtonText");
    garage.openWorldName = reader.text("openWorldName");
    requireKnownName(reader, "openWorldName", garage.openWorldName, names.isFreeDriveScene,
                     "a free-drive scene of the game");
    garage.developerAddress = readHttpsAddress(reader, "developerAddress");
    garage.reviewAddress = readHttpsAddress(reader, "reviewAddress");
}

void fillAdsSettings(TomlTableReader& reader, AdsSettings& ads) {
    ads.bannerUnitId = reader.text("bannerUnitId");
    ads.interstitialUnitId = reader.text("interstitialUnitId");
    ads.storePageAddress = readHttpsAddress(reader, "storePageAddress");
}

toml::table parseDocument(std::string_view text, const std::string& file) {
    try {
        return toml::parse(text, file);
    } catch (const toml::parse_error& error) {
        throw ContentError(file, static_cast<int>(error.source().begin.line), "",
                           fmt::format("syntax error: {}", error.description()));
    }
}

void rejectUnknownTables(const toml::table& document, const std::string& file) {
    // A toml++ table iterates in key order and not in the order of the file, hence the helper: the
    // fault reported is the one a reader meets first from the top.
    const toml::key* unknown = TomlTableReader::firstInFileOrder(
        document, [](std::string_view key) { return std::find(kTables.begin(), kTables.end(), key) == kTables.end(); });
    if (unknown == nullptr) return;
    // The key came from this document, so the lookup finds a value. A stray [Extras] is called an
    // unknown table, while `speed = 3` above the first header is a field outside of every table.
    const bool isTable = document.get(unknown->str())->is_table();
    throw ContentError(file, static_cast<int>(unknown->source().begin.line), MessageText::excerpt(unknown->str()),
                       isTable ? "unknown table" : "field outside of every table");
}

}  // namespace

// Reads the whole file and leaves the rest to loadText. A file that cannot be read has no line to
// point at, so 0 is passed and the message leaves the number out.
GameData ContentLoader::loadFile(const std::filesystem::path& file, const ContentNames& names) {
    const std::string fileName = file.string();
    InputFile::Result read = InputFile::read(file);
    if (read.failure != InputFile::Failure::None)
        throw ContentError(fileName, 0, "", "cannot be read: " + read.problem);
    return loadText(read.text, fileName, names);
}

GameData ContentLoader::loadText(std::string_view text, const std::string& fileName, const ContentNames& names) {
    // The shape check sees the raw text before the parser does. Unknown tables are rejected before
    // the known ones are read, so a misspelt [RaceDatas] is reported by that name and not as a
    // missing RaceData.
    TomlShapeCheck::require(text, fileName);
    const toml::table document = parseDocument(text, fileName);
    rejectUnknownTables(document, fileName);
    auto playable = readTable<PlayableVehicles>(
        document, fileName, "PlayableVehicles",
        [&](TomlTableReader& reader, PlayableVehicles& asset) { fillPlayableVehicles(reader, asset, names); });
    // The lambda uses `playable.playerName`, so this table must follow PlayableVehicles.
    auto opponents = readTable<OpponentVehicles>(document, fileName, "OpponentVehicles",
                                                 [&](TomlTableReader& reader, OpponentVehicles& asset) {
                                                     fillOpponentVehicles(reader, asset, playable.playerName, names);
                                                 });
    // Must follow the opponents, whose number limits the racers. The size passed is that of the
    // list already checked.
    auto races = readTable<RaceData>(document, fileName, "RaceData", [&](TomlTableReader& reader, RaceData& asset) {
        fillRaceData(reader, asset, opponents.opponentNames.size(), names);
    });
    auto audio = readTable<AudioData>(document, fileName, "AudioData", [&](TomlTableReader& reader, AudioData& asset) {
        fillAudioData(reader, asset, names);
    });
    auto input = readTable<InputData>(document, fileName, "InputData", [&](TomlTableReader& reader, InputData& asset) {
        fillInputData(reader, asset, names);
    });
    auto garage = readTable<GarageSettings>(
        document, fileName, "Garage",
        [&](TomlTableReader& reader, GarageSettings& asset) { fillGarageSettings(reader, asset, names); });
    auto ads = readTable<AdsSettings>(document, fileName, "Ads", fillAdsSettings);
    CarColorData colours;
    // Runs after PlayableVehicles has supplied the number of cars and before `playable` is moved
    // from below.
    sizeRunTimeLists(playable, colours);
    // GameData can be neither copied nor moved, so it is built directly in the caller's storage by
    // this return expression. Naming it as a local first and returning that would not compile.
    return GameData(std::move(playable), std::move(opponents), std::move(races), std::move(colours), std::move(audio),
                    std::move(input), std::move(garage), std::move(ads));
}

}  // namespace ss

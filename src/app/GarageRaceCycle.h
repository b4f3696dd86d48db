#pragma once

#include "content/race/RaceSceneSimulation.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ss {

class Engine;
class GameData;
class PrefsStore;

// One garage → race → garage cycle as a player makes it, headless: the garage scene starts up,
// the car, the race, its laps and its racers are chosen with the garage manager's own buttons,
// the race is selected and its scene loads when the garage's delay runs out, the race is run with
// the player's car on the autopilot (RaceSceneSimulation) until every racer has finished (the
// player paid at its own finish), and the race's garage button brings the garage back, which
// starts up again from what the race stored. Frames are of a fixed length throughout.
class GarageRaceCycle {
public:
    struct Options {
        int race = 0;
        int car = 0;
        std::optional<int> laps;    // none: as many as the garage shows for the race
        std::optional<int> racers;  // none: as many as the garage shows for the race
        float frameSeconds = 0.02f;
        float raceTimeLimitSeconds = 0.0f;  // game seconds in the race scene; 0: RaceSceneSimulation's
        bool playerIdle = false;            // the player's car stands on the grid instead of the autopilot driving it
    };

    struct Result {
        bool completed = false;  // the garage is back and has started
        std::string failure;     // why not, in a few words
        RaceSceneSimulation::Result race;
        std::int32_t balance = 0;  // the balance the garage shows after the race
        float bestTime = 0.0f;     // the race's stored best time after the race
    };

    // What a player would have bought before: the chosen car is owned and the chosen race
    // unlocked in the profile. Takes effect when the garage next starts up; a profile of an
    // older layout loses it there, as it loses everything else.
    static void prepareProfile(PrefsStore& store, const GameData& data, const Options& options);

    // Runs one cycle from the running garage, or from any other scene by loading the garage first.
    static Result run(Engine& engine, const Options& options);
};

}  // namespace ss

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

class Engine;
class GameData;

// One race run headless through the real race scene, as it is played, with the player's car on
// the autopilot: the set-up is stored as the garage stores it (race, laps, car, single-player
// mode, and the racer count in the race data), the scene is loaded and frames are run until
// every car (or only the player) has finished or the time runs out. What each car did is read
// from the race manager, the cars' AI helpers and the circuit: the designers' tool for balancing
// the AI, and its test. `race` is the part after the load, for a race the garage itself set up
// and loaded (`slipstream sim`).
//
// The engine needs the race scenes registered (RaceScene::registerAll), the car templates built
// and a physics system; it needs no renderer. Physics keeps its fixed step; frames of one step
// each are the default, since the AI's steering target is placed once a frame and rides with the
// car in between, so the AI drives worse the longer the frames (from about 0.06 s on it loses
// the road), while the race costs hardly less: the physics step is nearly all of a frame's work.
class RaceSceneSimulation {
public:
    struct Options {
        int race = 0;
        int laps = 3;
        int racers = 12;
        int car = 0;                        // the player's car
        float frameSeconds = 0.02f;         // game time per frame
        float timeLimitSeconds = 0;         // 0: long enough for a slow car to finish
        bool untilEveryoneFinished = true;  // false: the run ends with the player's finish
        bool autopilot = true;              // false: the player's car stands on the grid all race
    };

    // What one car did; the race report's figures. Passes count from kOvertakesFromSecond of the
    // race clock on, when the grid has sorted itself out.
    struct Racer {
        std::string name;
        std::string car;   // the player's vehicle, or the opponent's car
        int gridSlot = 0;  // the racer number: 0 the player, 1 and up the opponents
        bool finished = false;
        int finalStanding = 0;
        float finishTime = 0.0f;      // the player's finish time; an opponent's race clock at the frame it finished
        int resets = 0;               // times the AI helper put the car back on the route
        std::vector<float> lapTimes;  // each completed lap, to the frame
        int overtakes = 0;            // places won by passing a car on the road
        int contacts = 0;             // times it began touching another car, up to its finish
        float offRoadSeconds = 0.0f;  // race time with the car's centre beyond the road's edge, up to its finish
        float movedFromGrid = 0.0f;   // metres, the farthest the car got from its grid slot
        float offTrack = 0.0f;        // metres beyond the barriers at the end (negative: inside)
        float belowRoad = 0.0f;       // metres below the road's surface at the end (negative: above)

        float bestLap() const;  // 0 before a lap is completed
    };

    static constexpr float kOvertakesFromSecond = 20.0f;

    struct Result {
        std::string scene;
        int laps = 0;
        std::uint32_t seed = 0;     // the engine's random seed
        std::vector<Racer> racers;  // 0 the player
        double loadSeconds = 0.0;   // wall time of the frame that built the scene
        double wallSeconds = 0.0;   // wall time of the race, from the scene's start to the end
        float simulatedSeconds = 0.0f;
        int reward = 0;    // the prize the player's finish added to the balance
        bool ran = false;  // false: the scene could not be loaded or had no race
    };

    static Result run(Engine& engine, GameData& data, const Options& options);
    // Races the race scene the engine has just put in place (its components not yet started), as
    // `run` does after the load. Of the options it reads the race and laps (for the race's circuit
    // and the time limit), the frame, the time limit and when to stop; the scene's own set-up
    // decides the rest. Result::loadSeconds stays 0.
    static Result race(Engine& engine, const Options& options);
};

}  // namespace ss

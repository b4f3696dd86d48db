#pragma once

namespace ss {

class Engine;
class OpponentVehicles;

// Seats each opponent's driver in its car before a race: the skill and aggression the content
// gives the opponent, and the difficulty the player chose, which makes every opponent quicker or
// slower (its engine's pull and top speed, how near the tyres' limit it corners, its skill). The
// opponents' car templates are set afresh from the content at every race, so nothing adds up
// from one race to the next; the player's cars are never touched.
class OpponentDrivers {
public:
    struct Level {
        float pace = 1.0f;       // times the car's top speed and engine pull
        float cornering = 1.0f;  // times the share of the tyres' grip the driver uses
        float skill = 0.0f;      // added to the driver's skill (then kept within 0 … 1)
    };

    // Easy, Normal, Hard (the stored difficulty); an unknown one is Normal.
    static Level level(int difficulty);

    // The opponents' car templates in `engine` (CarTemplates) take their drivers.
    static void seat(Engine& engine, const OpponentVehicles& opponents, int difficulty);
};

}  // namespace ss

/*
 * Builds the record of each circuit in code and looks records up by id. Each circuit function
 * chains road pieces on a CircuitSketch, whose design() solves the two closing straights and
 * returns the control points, then sets the colours and light of its scenes. circuits() runs these
 * functions once and keeps the results, and all, find and get read that one list. A sketch must
 * turn through 360 degrees in total and have exactly two closing straights that are not parallel,
 * or building the list throws.
 */
#include "content/tracks/CircuitCatalogue.h"

#include "content/tracks/CircuitSketch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace ss {

namespace {

// One function a circuit: its id, its design as a track designer sketches it, then its look.
Circuit harbour() {
    Circuit circuit;
    circuit.id = "harbour";
    // A width holds for the pieces after it, so the hairpin is 14 m wide and the road then returns
    // to 12. Neither closing straight has a length here: the sketch works out about 410 m for the
    // pier and 235 m along the warehouses, and changing another piece changes these. The last 100
    // m run into the first 200, which puts the start line on a 300 m straight. With no elevation
    // marks the road stays at height 0.
    circuit.design =
        CircuitSketch("Harbour Quay", 12.0f)
            .terrainRelief(2.0f)
            .straight(200)
            .right(40, 90)  // Quay Corner
            .straight(120)
            .left(25, 35)
            .right(25, 70)
            .left(25, 35)  // the Customs chicane
            .straight(80)
            .right(50, 90)
            .closingStraight()  // along the pier
            .width(14)
            .right(16, 180)
            .width(12)  // the Pier-head hairpin
            .straight(40)
            .left(40, 90)
            .closingStraight()  // back along the warehouses
            .right(40, 90)
            .straight(100)
            .design(
                "Flat waterfront street circuit: two long quay straights, a tight chicane and a slow hairpin "
                "at the end of the pier");
    // Late morning by the sea: bright, a light sea haze, palms on the quay.
    RaceSceneLook& look = circuit.look;
    // look refers to the record being returned, so these lines fill it in place; what they leave
    // out keeps the value RaceSceneLook starts with. The light's direction points down from the
    // sun, here at about 55 degrees to the ground.
    look.sunDirection = {-0.35f, -0.8f, 0.45f};
    look.fog = {FogMode::Linear, {0.76f, 0.84f, 0.92f}, 250.0f, 1600.0f, 0.0f};
    look.sky.zenithColour = {0.22f, 0.46f, 0.86f};
    look.sky.horizonColour = {0.76f, 0.86f, 0.95f};
    look.land = {0.34f, 0.50f, 0.24f, 1.0f};
    look.trees = RaceSceneLook::Trees::Palm;
    look.foliage = {0.24f, 0.50f, 0.18f, 1.0f};
    look.seats = {0.10f, 0.36f, 0.78f, 1.0f};
    look.textureSeed = 11;
    return circuit;
}

// Elevation marks are shares of the lap, eased from one to the next and joined across the start
// line: halfway between 12 m at 0.15 and 20 m at 0.3 the road is at 16 m, and at 0.9 it is at 2 m,
// on its way from 4 m back to 0. A changed length moves the hills along the road, since the shares
// are of the whole lap.
Circuit canyon() {
    Circuit circuit;
    circuit.id = "canyon";
    circuit.design =
        CircuitSketch("Red Rock Canyon", 12.0f)
            .terrainRelief(25.0f)
            .elevation(0.0f, 0.0f)
            .elevation(0.15f, 12.0f)
            .elevation(0.3f, 20.0f)  // up to the mesa crest
            .elevation(0.45f, 8.0f)
            .elevation(0.6f, -6.0f)
            .elevation(0.8f, 4.0f)  // down to the canyon floor
            .straight(250)
            .right(180, 70, 4)  // the Mesa sweeper
            .straight(150)
            .left(90, 50)
            .straight(100)
            .right(35, 120)
            .closingStraight()
            .right(60, 60)
            .straight(200)
            .left(120, 40)
            .straight(100)
            .right(45, 110)
            .closingStraight()
            .right(55, 90)
            .straight(120)
            .design(
                "Fast, hilly run between canyon walls: a long banked sweeper up to a crest, then down into a dip "
                "on the canyon floor");
    // Low afternoon sun on red rock, dry dusty air.
    RaceSceneLook& look = circuit.look;
    look.sunDirection = {0.55f, -0.55f, 0.6f};
    look.sunColour = {1.0f, 0.88f, 0.72f};
    look.sunIntensity = 1.2f;
    look.ambient.skyColour = {0.74f, 0.68f, 0.62f};
    look.ambient.groundColour = {0.55f, 0.34f, 0.22f};
    look.fog = {FogMode::Linear, {0.86f, 0.74f, 0.60f}, 300.0f, 2200.0f, 0.0f};
    look.sky.zenithColour = {0.32f, 0.50f, 0.80f};
    look.sky.horizonColour = {0.92f, 0.80f, 0.64f};
    look.sky.groundColour = {0.52f, 0.36f, 0.26f};
    look.land = {0.70f, 0.42f, 0.26f, 1.0f};
    look.asphalt = {0.28f, 0.26f, 0.25f, 1.0f};
    look.barrier = {0.80f, 0.72f, 0.62f, 1.0f};
    look.trees = RaceSceneLook::Trees::Pine;
    look.foliage = {0.30f, 0.38f, 0.18f, 1.0f};
    look.bark = {0.40f, 0.28f, 0.18f, 1.0f};
    look.seats = {0.86f, 0.32f, 0.10f, 1.0f};
    look.textureSeed = 23;
    return circuit;
}

// Each chicane turns 40, 80 and 40 degrees on one radius, so the road leaves it on the line and
// heading it came in on; changing one of the three breaks the 360 degree total. The closing
// straights come to about 104 m and 306 m. Lengthening the 120 m straight, which runs the same way
// as the first of them, shortens that one metre for metre, and a negative length makes the sketch
// throw.
Circuit docklands() {
    Circuit circuit;
    circuit.id = "docklands";
    circuit.design =
        CircuitSketch("Docklands Loop", 11.0f)
            .terrainRelief(3.0f)
            .straight(260)
            .right(30, 90)
            .straight(220)
            .left(20, 40)
            .right(20, 80)
            .left(20, 40)  // the Container chicane
            .straight(160)
            .right(30, 90)
            .straight(120)
            .right(25, 90)
            .straight(60)
            .left(25, 90)
            .straight(60)
            .right(20, 40)
            .left(20, 80)
            .right(20, 40)  // the Crane chicane
            .closingStraight()
            .right(35, 90)
            .closingStraight()
            .right(40, 90)
            .straight(120)
            .design("Flat and narrow between warehouses: square corners and two chicanes, all about braking");
    // An overcast day among the cranes: flat grey light and a close haze.
    RaceSceneLook& look = circuit.look;
    look.sunDirection = {-0.2f, -0.9f, -0.35f};
    look.sunIntensity = 0.8f;
    look.sunColour = {0.92f, 0.94f, 0.98f};
    look.ambient.skyColour = {0.70f, 0.73f, 0.78f};
    look.ambient.intensity = 0.7f;
    look.fog = {FogMode::Linear, {0.66f, 0.69f, 0.73f}, 150.0f, 1100.0f, 0.0f};
    look.sky.zenithColour = {0.48f, 0.53f, 0.60f};
    look.sky.horizonColour = {0.70f, 0.73f, 0.77f};
    // No sun disc shows through the overcast; only a weak glow is left.
    look.sky.sunDiscSize = 0.0f;
    look.sky.sunGlow = 0.2f;
    look.land = {0.36f, 0.42f, 0.30f, 1.0f};
    look.asphalt = {0.20f, 0.20f, 0.21f, 1.0f};
    look.lines = {0.96f, 0.84f, 0.22f, 1.0f};
    look.barrier = {0.62f, 0.63f, 0.64f, 1.0f};
    look.barrierStripe = {0.95f, 0.78f, 0.10f, 1.0f};
    look.foliage = {0.22f, 0.36f, 0.20f, 1.0f};
    look.seats = {0.78f, 0.12f, 0.12f, 1.0f};
    look.textureSeed = 37;
    return circuit;
}

// The third number of a turn is its banking in degrees, given as positive for either side: left()
// flips the sign, so left(150, 45, 3) lowers the left edge. Turns without it, such as right(45,
// 100), stay level.
Circuit coastline() {
    Circuit circuit;
    circuit.id = "coastline";
    circuit.design =
        CircuitSketch("Coastline Cliffs", 13.0f)
            .terrainRelief(10.0f)
            .elevation(0.0f, 0.0f)
            .elevation(0.25f, 10.0f)
            .elevation(0.45f, 18.0f)  // over the headland
            .elevation(0.7f, 6.0f)
            .elevation(0.85f, -3.0f)
            .straight(300)
            .right(220, 60, 5)  // the Lighthouse sweeper
            .straight(200)
            .left(150, 45, 3)
            .straight(150)
            .right(70, 105, 4)
            .closingStraight()
            .right(250, 50, 4)
            .straight(150)
            .left(90, 40)
            .right(45, 100)
            .closingStraight()
            .right(120, 70, 3)
            .straight(100)
            .right(100, 60, 3)
            .straight(150)
            .design("Wide, flowing cliff-top road: long banked sweepers over a headland, the fastest circuit");
    // Clear, windswept cliffs over a blue sea; pines along the clifftop.
    RaceSceneLook& look = circuit.look;
    look.sunDirection = {0.3f, -0.65f, -0.7f};
    look.fog = {FogMode::Linear, {0.74f, 0.83f, 0.92f}, 350.0f, 2600.0f, 0.0f};
    look.sky.zenithColour = {0.18f, 0.42f, 0.84f};
    look.sky.horizonColour = {0.72f, 0.84f, 0.95f};
    look.land = {0.28f, 0.48f, 0.22f, 1.0f};
    look.trees = RaceSceneLook::Trees::Pine;
    look.foliage = {0.14f, 0.34f, 0.16f, 1.0f};
    look.seats = {0.95f, 0.95f, 0.95f, 1.0f};
    look.textureSeed = 41;
    return circuit;
}

Circuit summit() {
    Circuit circuit;
    circuit.id = "summit";
    circuit.design =
        CircuitSketch("Summit Pass", 11.0f)
            .terrainRelief(30.0f)
            .elevation(0.0f, 0.0f)
            .elevation(0.1f, 4.0f)
            .elevation(0.42f, 36.0f)  // up the switchbacks
            .elevation(0.7f, 12.0f)
            .elevation(0.88f, -4.0f)  // down the far side
            .straight(300)
            .right(80, 90)
            .straight(420)
            .width(13)
            .left(20, 180)
            .width(11)  // first switchback
            .straight(400)
            .width(13)
            .right(20, 180)
            .width(11)  // second switchback
            .straight(420)
            .right(150, 90, 4)  // the Col sweeper
            .straight(100)
            .left(60, 45)
            .right(60, 90)
            .left(60, 45)
            .closingStraight()
            .right(60, 90)
            .closingStraight()
            .right(80, 90)
            .straight(120)
            .design(
                "Mountain pass: a long climb up two switchback hairpins to the summit, a sweeper over the top and "
                "a quick descent");
    // Thin mountain air in the evening: a low golden sun, long shadows, pines.
    RaceSceneLook& look = circuit.look;
    // The lowest sun of the five circuits, about 21 degrees above the ground.
    look.sunDirection = {-0.75f, -0.35f, 0.55f};
    look.sunColour = {1.0f, 0.84f, 0.66f};
    look.sunIntensity = 1.15f;
    look.ambient.skyColour = {0.58f, 0.64f, 0.80f};
    look.ambient.groundColour = {0.36f, 0.34f, 0.34f};
    look.fog = {FogMode::Linear, {0.80f, 0.78f, 0.80f}, 400.0f, 3000.0f, 0.0f};
    look.sky.zenithColour = {0.16f, 0.30f, 0.66f};
    look.sky.horizonColour = {0.94f, 0.78f, 0.62f};
    look.sky.sunGlow = 0.9f;
    look.land = {0.36f, 0.44f, 0.30f, 1.0f};
    look.barrier = {0.84f, 0.84f, 0.84f, 1.0f};
    look.trees = RaceSceneLook::Trees::Pine;
    look.foliage = {0.12f, 0.28f, 0.18f, 1.0f};
    look.seats = {0.20f, 0.55f, 0.30f, 1.0f};
    look.textureSeed = 53;
    return circuit;
}

// Every circuit of the game: a new one is listed here, and nowhere else.
const std::vector<Circuit>& circuits() {
    // Made on the first call and not changed after, so pointers and spans into it stay good for
    // the rest of the run. One sketch that does not close throws out of that first call, whichever
    // circuit was asked for, and the next call tries again.
    static const std::vector<Circuit> made = {harbour(), canyon(), docklands(), coastline(), summit()};
    return made;
}

}  // namespace

std::span<const Circuit> CircuitCatalogue::all() { return circuits(); }

const Circuit* CircuitCatalogue::find(std::string_view id) {
    const std::vector<Circuit>& known = circuits();
    // The match is exact, case included: "Harbour" finds nothing. If two records shared an id, the
    // earlier one in the list would be returned.
    const auto found =
        std::find_if(known.begin(), known.end(), [id](const Circuit& circuit) { return circuit.id == id; });
    return found != known.end() ? &*found : nullptr;
}

const Circuit& CircuitCatalogue::get(std::string_view id) {
    if (const Circuit* circuit = find(id)) return *circuit;
    std::vector<std::string_view> ids;
    // The views point into the lasting records, so no id is copied. Asking for "harbor" gives a
    // message that ends with the known circuits: harbour, canyon, docklands, coastline, summit.
    for (const Circuit& circuit : circuits()) ids.push_back(circuit.id);
    throw std::out_of_range(fmt::format("There is no circuit \"{}\" (known circuits: {})", id, fmt::join(ids, ", ")));
}

}  // namespace ss

#include "content/tracks/CircuitCatalogue.h"

#include "content/tracks/CircuitSketch.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ss {

std::vector<CircuitDesign> CircuitCatalogue::designs() {
    return {harbour(), canyon(), docklands(), coastline(), summit()};
}

std::size_t CircuitCatalogue::count() { return 5; }

CircuitDesign CircuitCatalogue::forRace(std::size_t raceIndex) {
    std::vector<CircuitDesign> all = designs();
    if (raceIndex >= all.size()) {
        throw std::out_of_range(
            fmt::format("There is no circuit for race {} (the game has {} circuits)", raceIndex, all.size()));
    }
    return std::move(all[raceIndex]);
}

std::optional<CircuitDesign> CircuitCatalogue::findByRaceName(std::string_view raceName) {
    for (CircuitDesign& design : designs()) {
        if (design.raceName == raceName) return std::move(design);
    }
    return std::nullopt;
}

CircuitDesign CircuitCatalogue::harbour() {
    return CircuitSketch("Harbour Quay", "Harbour", 12.0f)
        .terrainRelief(2.0f)
        .straight(200)
        .right(40, 90)  // Quay Corner
        .straight(120)
        .left(25, 35).right(25, 70).left(25, 35)  // the Customs chicane
        .straight(80)
        .right(50, 90)
        .closingStraight()  // along the pier
        .width(14).right(16, 180).width(12)  // the Pier-head hairpin
        .straight(40)
        .left(40, 90)
        .closingStraight()  // back along the warehouses
        .right(40, 90)
        .straight(100)
        .design("Flat waterfront street circuit: two long quay straights, a tight chicane and a slow hairpin "
                "at the end of the pier");
}

CircuitDesign CircuitCatalogue::canyon() {
    return CircuitSketch("Red Rock Canyon", "Canyon", 12.0f)
        .terrainRelief(25.0f)
        .elevation(0.0f, 0.0f).elevation(0.15f, 12.0f).elevation(0.3f, 20.0f)  // up to the mesa crest
        .elevation(0.45f, 8.0f).elevation(0.6f, -6.0f).elevation(0.8f, 4.0f)   // down to the canyon floor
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
        .design("Fast, hilly run between canyon walls: a long banked sweeper up to a crest, then down into a dip "
                "on the canyon floor");
}

CircuitDesign CircuitCatalogue::docklands() {
    return CircuitSketch("Docklands Loop", "Docklands", 11.0f)
        .terrainRelief(3.0f)
        .straight(260)
        .right(30, 90)
        .straight(220)
        .left(20, 40).right(20, 80).left(20, 40)  // the Container chicane
        .straight(160)
        .right(30, 90)
        .straight(120)
        .right(25, 90)
        .straight(60)
        .left(25, 90)
        .straight(60)
        .right(20, 40).left(20, 80).right(20, 40)  // the Crane chicane
        .closingStraight()
        .right(35, 90)
        .closingStraight()
        .right(40, 90)
        .straight(120)
        .design("Flat and narrow between warehouses: square corners and two chicanes, all about braking");
}

CircuitDesign CircuitCatalogue::coastline() {
    return CircuitSketch("Coastline Cliffs", "Coastline", 13.0f)
        .terrainRelief(10.0f)
        .elevation(0.0f, 0.0f).elevation(0.25f, 10.0f).elevation(0.45f, 18.0f)  // over the headland
        .elevation(0.7f, 6.0f).elevation(0.85f, -3.0f)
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
}

CircuitDesign CircuitCatalogue::summit() {
    return CircuitSketch("Summit Pass", "Summit", 11.0f)
        .terrainRelief(30.0f)
        .elevation(0.0f, 0.0f).elevation(0.1f, 4.0f).elevation(0.42f, 36.0f)  // up the switchbacks
        .elevation(0.7f, 12.0f).elevation(0.88f, -4.0f)                         // down the far side
        .straight(300)
        .right(80, 90)
        .straight(420)
        .width(13).left(20, 180).width(11)  // first switchback
        .straight(400)
        .width(13).right(20, 180).width(11)  // second switchback
        .straight(420)
        .right(150, 90, 4)  // the Col sweeper
        .straight(100)
        .left(60, 45).right(60, 90).left(60, 45)
        .closingStraight()
        .right(60, 90)
        .closingStraight()
        .right(80, 90)
        .straight(120)
        .design("Mountain pass: a long climb up two switchback hairpins to the summit, a sweeper over the top and "
                "a quick descent");
}

}  // namespace ss

#pragma once

#include "content/tracks/CircuitDesign.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace ss {

// The game's five circuits, one for each race of the content file, in race order.
class CircuitCatalogue {
public:
    static std::vector<CircuitDesign> designs();
    static std::size_t count();
    // Throws std::out_of_range naming the index when there is no circuit for it.
    static CircuitDesign forRace(std::size_t raceIndex);
    static std::optional<CircuitDesign> findByRaceName(std::string_view raceName);

    // The circuits, one each.
    static CircuitDesign harbour();
    static CircuitDesign canyon();
    static CircuitDesign docklands();
    static CircuitDesign coastline();
    static CircuitDesign summit();
};

}  // namespace ss

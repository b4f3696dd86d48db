#pragma once

#include "content/tracks/Circuit.h"

#include <span>
#include <string_view>

namespace ss {

// The game's circuits, each defined once, in CircuitCatalogue.cpp: adding a circuit is writing a
// function that makes its record there and listing it in `circuits()`. The content file's races
// name them by id (RaceData.circuit).
class CircuitCatalogue {
public:
    // Every circuit, in the order they were designed; made once a run.
    static std::span<const Circuit> all();
    // Null when no circuit has that id.
    static const Circuit* find(std::string_view id);
    // Throws std::out_of_range naming the id and the known ones when no circuit has it.
    static const Circuit& get(std::string_view id);
};

}  // namespace ss

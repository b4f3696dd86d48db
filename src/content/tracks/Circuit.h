#pragma once

#include "content/tracks/CircuitDesign.h"
#include "content/tracks/RaceSceneLook.h"

#include <string>

namespace ss {

// One circuit of the game, the whole of it in one record: the id the content file's races name it
// by (RaceData.circuit), the design its road, land and scenery are built from, and the look of the
// race scenes run on it. The HUD's minimap and the garage's picture are drawn from the design.
// Races find their circuit by this id only, so a race keeps its circuit when it is renamed or
// moved in the content file, and two races may share one.
struct Circuit {
    std::string id;  // lower case, e.g. "harbour"
    CircuitDesign design;
    RaceSceneLook look;
};

}  // namespace ss

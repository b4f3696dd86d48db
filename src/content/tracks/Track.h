#pragma once

#include "content/tracks/CircuitDesign.h"
#include "content/tracks/RoadBuilder.h"
#include "content/tracks/RoadCorridor.h"
#include "content/tracks/TrackGround.h"
#include "content/tracks/TrackPlacements.h"

namespace ss {

class Engine;
struct Circuit;

// Everything a race scene needs of one circuit's geometry, built from its design: the centre
// line and corridor, the land, the meshes and where the scene objects go. Drawing the minimap is
// left to Minimap::draw(track.layout()), as only the HUD needs it.
class Track {
public:
    // Throws std::invalid_argument naming the circuit when its design cannot be built.
    static Track build(const CircuitDesign& design);
    // The circuit's track, built on the first call only and kept among the engine's resources
    // under its id: every later load of a race on it reuses it, as the scene only reads the track
    // (its meshes and collision are copied into the scene's own objects).
    static const Track& of(Engine& engine, const Circuit& circuit);

    const CircuitDesign& design() const { return design_; }
    const TrackLayout& layout() const { return corridor_.layout(); }
    const RoadCorridor& corridor() const { return corridor_; }
    const TrackGround& ground() const { return ground_; }
    const RoadBuilder::Meshes& meshes() const { return meshes_; }
    const TrackPlacements& placements() const { return placements_; }

private:
    Track(CircuitDesign design, RoadCorridor corridor, TrackGround ground, RoadBuilder::Meshes meshes,
          TrackPlacements placements);

    CircuitDesign design_;
    RoadCorridor corridor_;
    TrackGround ground_;
    RoadBuilder::Meshes meshes_;
    TrackPlacements placements_;
};

}  // namespace ss

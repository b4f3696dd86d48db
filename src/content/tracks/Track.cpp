#include "content/tracks/Track.h"

#include "content/tracks/Circuit.h"
#include "platform/core/Engine.h"

#include <memory>
#include <string>

namespace ss {

namespace {

// FNV-1a of the circuit's name: the same seed on every platform, unlike std::hash.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

}  // namespace

Track::Track(CircuitDesign design, RoadCorridor corridor, TrackGround ground, RoadBuilder::Meshes meshes,
             TrackPlacements placements)
    : design_(std::move(design)),
      corridor_(std::move(corridor)),
      ground_(std::move(ground)),
      meshes_(std::move(meshes)),
      placements_(std::move(placements)) {}

Track Track::build(const CircuitDesign& design) {
    RoadCorridor corridor(TrackLayout::fromDesign(design));
    TrackGround ground = TrackGround::build(corridor, design.terrainRelief, design.sea);
    RoadBuilder::Meshes meshes = RoadBuilder::build(corridor, ground);
    // Each circuit scatters its scenery in its own way, the same in every run.
    TrackPlacements placements = TrackPlacements::build(corridor, ground, seedOf(design.name));
    return Track(design, std::move(corridor), std::move(ground), std::move(meshes), std::move(placements));
}

const Track& Track::of(Engine& engine, const Circuit& circuit) {
    const std::string key = "Track " + circuit.id;
    if (std::shared_ptr<Track> cached = engine.resources().find<Track>(key)) return *cached;
    auto made = std::make_shared<Track>(build(circuit.design));
    engine.resources().add(key, made);
    return *made;
}

}  // namespace ss

#pragma once

// What the physics benchmarks drive on: the harbour circuit with its drivable surface as the
// only collider, and the grid to start from.
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Track.h"
#include "platform/core/Scene.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"

#include <memory>

namespace ss::bench {

inline Track harbourTrack() { return Track::build(CircuitCatalogue::get("harbour").design); }

inline GameObject& addTrackRoad(Scene& scene, const Track& track) {
    const RoadBuilder::Collision& surface = track.meshes().collision;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices.assign(surface.positions.begin(), surface.positions.end());
    mesh->indices = surface.indices;
    Scene::BuildScope build(scene);
    GameObject& road = scene.createObject("Road");
    road.addComponent<MeshCollider>().mesh = std::move(mesh);
    return road;
}

// Grid slot `slot`, raised a little so the car is set down on the road rather than into it.
inline TrackPlacements::Pose gridPose(const Track& track, int slot) {
    TrackPlacements::Pose pose = track.placements().grid().at(static_cast<std::size_t>(slot));
    pose.position.y += 0.05f;
    return pose;
}

}  // namespace ss::bench

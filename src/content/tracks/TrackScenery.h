#pragma once

#include "content/tracks/RaceSceneLook.h"
#include "platform/video/Image.h"

#include <string_view>

namespace ss {

class Scene;
class Track;

// Puts a circuit's world into a race scene: the drawn road with its lane lines, kerbs, run-off,
// start line and grid boxes, the barriers, the land, the scenery beyond the barriers and the
// obstacles on the run-off; and what the cars touch: the drivable surface from barrier to
// barrier, the barriers ("fence_hit", which the cars' spark triggers know) and the land, each a
// static triangle mesh (wheel rays lose precision on boxes kilometres wide).
//
// Scenery is merged into one mesh per square of kSceneryCell metres, so a whole stretch of trees
// and stands is one draw and stretches out of view are skipped; the road, kerbs, run-off, land
// and barriers are drawn in squares of kSurfaceCell metres for the same reason (the physics
// keeps each whole). Obstacles are objects of their
// own, with a box in the physics and the tag the AI helper steers round (SceneTags::kObstacle).
class TrackScenery {
public:
    static constexpr std::string_view kRoadName = "Road";
    static constexpr std::string_view kKerbsName = "Kerbs";
    static constexpr std::string_view kRunoffName = "Run-off";
    static constexpr std::string_view kStartLineName = "Start Line";
    static constexpr std::string_view kGridBoxesName = "Grid Boxes";
    static constexpr std::string_view kSurfaceColliderName = "Track Surface";
    static constexpr std::string_view kBarriersName = "Barriers";
    static constexpr std::string_view kGroundName = "Ground";
    static constexpr std::string_view kSceneryName = "Scenery";
    static constexpr float kSceneryCell = 250.0f;
    static constexpr float kSurfaceCell = 150.0f;

    static void build(Scene& scene, const Track& track, const RaceSceneLook& look);

    // Asphalt for the road's uvs (u across from edge to edge, v along, one image per
    // RoadBuilder::kRoadUvMetres): edge lines both sides and a dashed centre line.
    static Image asphaltImage(const RaceSceneLook& look);
    // Concrete with a band of stripes along the top, for the barriers' uvs (v 0 at the foot).
    static Image barrierImage(const RaceSceneLook& look);

private:
    static void buildSurfaces(Scene& scene, const Track& track, const RaceSceneLook& look);
    static void buildGridBoxes(Scene& scene, const Track& track, const RaceSceneLook& look);
    static void buildColliders(Scene& scene, const Track& track, const RaceSceneLook& look);
    static void buildScenery(Scene& scene, const Track& track, const RaceSceneLook& look);
    static void buildObstacles(Scene& scene, const Track& track, const RaceSceneLook& look);
};

}  // namespace ss

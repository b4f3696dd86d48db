#pragma once

#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace ss {

class GameObject;
class Scene;
class Track;
class TrackLayout;

// What lives along the free-drive roads beside the road itself: the traffic cars on their closed
// paths (solid: the player's car runs into them, and they push it aside without leaving their
// path), the traffic spawn triggers with the groups of parked cars and the van they send out
// (solid as well), the spawn points, the sound zones and impact triggers the player's car hears
// (NewBehaviourScript), the standing props (WorldLandmarks) and the moving props of the town and
// the village. Everything is placed by distance along the road's centre line.
class WorldProps {
public:
    static constexpr std::string_view kTrafficCarName = "Traffic Car";          // + " N"
    static constexpr std::string_view kTrafficPathName = "Traffic Path";        // + " N"
    static constexpr std::string_view kSpawnPointName = "Spawn Point";          // + " N"
    static constexpr std::string_view kSpawnMarkerName = "Spawn Marker";        // + " N"
    static constexpr std::string_view kTrafficSpawnerName = "Traffic Spawner";  // + " N"
    static constexpr int kTrafficCars = 4;
    // Markers this far apart along the road keep the curve through them within a tenth of a metre
    // of the lane on the tightest bends; they are named "000", "001" … so that they sort in order.
    static constexpr float kPathMarkerSpacing = 12.0f;  // metres
    static constexpr float kTrafficSpeed = 14.0f;       // metres per second
    static constexpr float kTrafficLane = 3.0f;         // metres right of the centre line

    // The zones: the share of the lap where each starts, and its tag.
    struct Zone {
        float fraction;
        std::string_view tag;
    };
    static const std::vector<Zone>& zones();
    // Shares of the lap with a spawn point; the first is where the player's car starts.
    static const std::vector<float>& spawnFractions();

    struct Built {
        std::vector<GameObject*> spawnMarkers;  // the visible markers, for the level manager
    };

    static Built build(Scene& scene, const Track& track);

    // The number of markers on each traffic path round the road.
    static int pathMarkers(const TrackLayout& layout);

    // The pose of the road at `distance`, `lateral` metres right of its centre, facing along it.
    static Vec3 roadPoint(const TrackLayout& layout, float distance, float lateral = 0.0f);
    static Quat roadHeading(const TrackLayout& layout, float distance);

private:
    static void buildTraffic(Scene& scene, const TrackLayout& layout);
    static GameObject& trafficCar(Scene& scene, int index, float lapSeconds);
    static void buildTrafficSpawners(Scene& scene, const TrackLayout& layout);
    static Built buildSpawnPoints(Scene& scene, const TrackLayout& layout);
    static void buildZones(Scene& scene, const TrackLayout& layout);
    static void buildAnimatedProps(Scene& scene, const Track& track);
};

}  // namespace ss

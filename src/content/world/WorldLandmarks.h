#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>

namespace ss {

class GameObject;
class Scene;
class Track;
class Transform;
struct MeshData;

// The standing props of the free-drive world, each where it belongs and on the ground under it:
// the sea along the coast road (its surface at the design's sea level, over the land that goes
// down under it there, and on to the horizon), the wind turbine on the hill on the land side of
// the coast road, the big wheel beside it turning about its horizontal axle on two A-frames, and
// the town's traffic light, welcome gantry and scrolling sign. What a car can run into is solid:
// every post, tower, frame and plinth has a static box collider.
class WorldLandmarks {
public:
    static constexpr std::string_view kSeaName = "Sea";
    static constexpr std::string_view kWindTurbineName = "Wind Turbine";
    static constexpr std::string_view kBigWheelName = "Big Wheel";
    static constexpr std::string_view kTrafficLightPoleName = "Traffic Light Pole";
    static constexpr std::string_view kWelcomeBannerName = "Welcome Banner";
    static constexpr std::string_view kScrollingSignName = "Scrolling Sign";
    static constexpr float kSeaReach = 3000.0f;  // metres the sea runs on beyond the land's edge
    static constexpr float kBigWheelRadius = 20.0f;

    static void build(Scene& scene, const Track& track);

    // A prop of one colour, at `position` in the parent's space.
    static GameObject& prop(Scene& scene, std::string name, const MeshData& mesh, const glm::vec4& colour,
                            const Vec3& position, Transform* parent = nullptr);
    // A box that cars run into rather than through, `size` big, centred at `position` (in the
    // parent's space). Under a kinematic body it moves with the body; on its own it stands where
    // it is placed (and notices when it is moved, or switched on and off).
    static GameObject& solidBox(Scene& scene, std::string name, const Vec3& size, const glm::vec4& colour,
                                const Vec3& position, Transform* parent = nullptr);
    // A solid upright post, `height` tall from `foot` (in the parent's space).
    static GameObject& post(Scene& scene, std::string name, float radius, float height, const glm::vec4& colour,
                            const Vec3& foot, Transform* parent = nullptr);

    // The turning part of the big wheel: rim, spokes and hub about its own x axis (the axle).
    static MeshData bigWheelMesh();

private:
    static void buildSea(Scene& scene, const Track& track);
    static GameObject& buildTurbine(Scene& scene, const Track& track);
    static void buildBigWheel(Scene& scene, const Track& track);
    static GameObject& buildTownProps(Scene& scene, const Track& track);
};

}  // namespace ss

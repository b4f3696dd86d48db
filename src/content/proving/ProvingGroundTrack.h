#pragma once

#include "platform/core/Math.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/video/MeshData.h"

#include <string_view>

namespace ss {

class Scene;

// The grounds of the "Proving Ground": flat land with a long straight, a paddock with a skid pad
// and a cone slalom beside it (TrafficCone: a car knocks them over), a ramp, a weight pickup and
// fences, with distance posts along the straight. World metres, y up; the straight runs along +z
// from its start line at z = 0.
//
// Everything the cars drive on is one flat triangle mesh at y = 0 (wheel rays against a box
// kilometres wide lose precision); the surfaces drawn on it lie a few millimetres above it.
class ProvingGroundTrack {
public:
    // The straight: asphalt with edge lines and dashed lane lines.
    static constexpr float kStraightStart = -80.0f;
    static constexpr float kStraightEnd = 2500.0f;
    static constexpr float kStraightWidth = 24.0f;
    // Across the straight beyond its end, tagged "fence_hit" like every fence here.
    static constexpr float kEndWallZ = 2560.0f;
    static constexpr float kEndWallWidth = 60.0f;
    static constexpr float kEndWallThickness = 1.0f;
    static constexpr float kFenceHeight = 1.2f;
    static constexpr float kFenceThickness = 0.4f;
    // Along the straight's right side.
    static constexpr float kSideFenceX = 24.0f;
    static constexpr float kSideFenceStart = 600.0f;
    static constexpr float kSideFenceEnd = 1400.0f;
    // The paddock left of the straight, with the skid pad's painted circle in it.
    static constexpr Vec2 kPaddockMin{-240.0f, -80.0f};
    static constexpr Vec2 kPaddockMax{-12.0f, 320.0f};
    static constexpr Vec2 kSkidPadCentre{-120.0f, 130.0f};
    static constexpr float kSkidPadRadius = 50.0f;
    // The ramp, right of the straight: it rises along +z to its top and drops off behind it.
    static constexpr Vec3 kRampFoot{40.0f, 0.0f, 400.0f};  // middle of its lower edge
    static constexpr float kRampWidth = 10.0f;
    static constexpr float kRampLength = 24.0f;
    static constexpr float kRampTop = 2.0f;
    static constexpr float kRampDeck = 6.0f;  // flat top before the drop
    // The weight pickup, a trigger volume tagged "weght_loss" on the grass right of the straight.
    static constexpr Vec3 kPickupCentre{40.0f, 1.0f, 200.0f};
    static constexpr Vec3 kPickupSize{4.0f, 2.0f, 4.0f};
    // The land the cars can reach.
    static constexpr Vec2 kLandMin{-500.0f, -400.0f};
    static constexpr Vec2 kLandMax{500.0f, 2900.0f};

    static constexpr std::string_view kGroundName = "Ground";
    static constexpr std::string_view kStraightName = "Straight";
    static constexpr std::string_view kPaddockName = "Paddock";
    static constexpr std::string_view kSkidPadName = "Skid Pad";
    static constexpr std::string_view kRampName = "Ramp";
    static constexpr std::string_view kPickupName = "Weight Pickup";
    static constexpr std::string_view kFenceName = "Fence";
    static constexpr std::string_view kConeName = "Cone";

    static void build(Scene& scene);

    // Flat land of square cells at y = 0, front faces up.
    static CollisionMesh flatLand(const Vec2& min, const Vec2& max, float cellSize);
    // The ramp's solid: sloping face, deck, the drop behind and both sides; around its foot's middle.
    static MeshData rampMesh();
    // A traffic cone standing on its base at the origin.
    static MeshData coneMesh();

private:
    static void buildLand(Scene& scene);
    static void buildStraight(Scene& scene);
    static void buildPaddock(Scene& scene);
    static void buildRamp(Scene& scene);
    static void buildPickup(Scene& scene);
    static void buildFences(Scene& scene);
    static void buildFence(Scene& scene, const Vec3& centre, const Vec3& size);
    static void buildCones(Scene& scene);
    static void buildMarkers(Scene& scene);
};

}  // namespace ss

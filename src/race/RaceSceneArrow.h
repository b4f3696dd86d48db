#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/video/MeshData.h"

namespace ss {

class RG_SceneManager;

// Keeps the "Waypoint Arrow" floating over the player's car, where the chase view sees it above
// the roof; the race manager turns it towards the player's next waypoint every frame. Before the
// player's car is on the grid it waits over grid slot 0.
class RaceSceneArrow : public Behaviour<RaceSceneArrow> {
public:
    static constexpr float kHeight = 2.1f;        // above the car's origin
    static constexpr float kAhead = 1.5f;         // along the car's heading
    static constexpr float kLeanDegrees = 40.0f;  // the face tilted back towards the chase view

    Ref<RG_SceneManager> manager;

    // A flat arrow pointing along +z, about a metre and a half long, leaning back.
    static MeshData arrowMesh();

protected:
    void lateUpdate() override;
};

}  // namespace ss

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class RG_SceneManager;

// The race scene's own camera, looking down the grid while the cars are being put on it, and
// with it the scene's ears. Once the player's car is there with a camera of its own, this one
// steps aside (its object is hidden), so the car's chase view is the main camera.
class RaceSceneGridCamera : public Behaviour<RaceSceneGridCamera> {
public:
    Ref<RG_SceneManager> manager;

protected:
    void lateUpdate() override;
};

}  // namespace ss

#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace ss {

class CarController;

// Jitters an object while the car goes fast, and pushes a camera's far clipping distance out
// (once at creation and again a few seconds later, after the scene has settled its cameras).
class CameraShaker : public Behaviour<CameraShaker> {
public:
    static constexpr float kFarClipDistance = 4000.0f;  // metres
    static constexpr float kFarClipDelay = 8.0f;        // seconds after creation
    static constexpr float kShakeSpeed = 100.0f;        // in the car's speed unit
    static constexpr float kShakeOffset = 0.1f;         // metres, each axis either way

    Ref<GameObject> ObjToShake;  // jittered; the jitter adds up unless something places it each frame
    Ref<Camera> myCamera;        // gets the far clipping distance
    Ref<CarController> car;      // whose `speed` is watched

    // Sets the far clipping distance; called by name after the delay.
    void camerEnabler();

protected:
    void awake() override;
    void update() override;
};

}  // namespace ss

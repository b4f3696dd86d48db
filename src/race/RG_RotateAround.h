#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

// A camera that orbits a target at `distance`, looking at it: dragging (mouse or one finger)
// turns it, pinching with two fingers moves it nearer or further, and when nobody drags it turns
// slowly on its own (`rotationSpeed`). The pitch stays within [yMinLimit, yMaxLimit].
//
// Whether a drag is in progress is shared by every orbit camera of the engine.
class RG_RotateAround : public Behaviour<RG_RotateAround> {
public:
    // The drag state all orbit cameras share: the engine's service, made by the first camera.
    struct SharedDrag {
        bool isDrag = false;
        bool isMousePressed = false;
    };

    static constexpr std::string_view kCountingOperation = "StartCounting";
    static constexpr float kCountingInterval = 0.02f;
    static constexpr float kShortMovePixels = 5.0f;  // a release after less movement ends the drag at once
    static constexpr float kDragEndSeconds = 0.01f;
    static constexpr float kTouchTurnFactor = 0.008f;
    static constexpr float kMouseTurnFactor = 0.02f;
    static constexpr float kPinchFactor = 0.5f;

    Ref<GameObject> target;
    float distance = 10.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float rotationSpeed = 0.0f;
    float x = 0.0f;  // yaw about the target, degrees
    float y = 0.0f;  // pitch, degrees
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float counter = 0.0f;  // seconds since the end of a drag
    Vec3 mouseUpPosition{0.0f};
    Vec3 mouseDownPosition{0.0f};
    float xMouseMoved = 0.0f;
    float yMouseMoved = 0.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;

    bool isDrag() const;
    bool isMousePressed() const;

    // Repeats every 0.02 s after a long drag ended, until the drag flag is cleared.
    void StartCounting();
    static float ClampAngle(float angle, float min, float max);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onGUI() override;

private:
    SharedDrag& shared() const;
    bool twoFingersDown() const;
    void onPointerUp(const Vec3& at);
    void pinch();
    void turnByDrag();
    void place();
};

}  // namespace ss

#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventTrigger.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Rigidbody;

// The camera rig that follows the player's car. The chase view hangs behind the car and turns
// after its heading with damping, swings round to look at the car's front while it reverses,
// widens its field of view with speed and slides towards the outside of a turn while the
// player steers; the helmet view sits in the car with the cockpit objects shown. A key or the
// on-screen "Camera Switch Button" toggles the views; the device's gyroscope rolls `camera`.
//
// Every number is scene data: a rig that is not configured starts at zero everywhere, and only
// the switch key has a default.
class RG_CarCamera : public Behaviour<RG_CarCamera> {
public:
    enum class CameraType { CarCamera = 0, HelmetCamera = 1 };

    static constexpr std::string_view kCarInputName = "Car Input";
    static constexpr std::string_view kPlayerArrowName = "Player Arrow";
    static constexpr std::string_view kCameraSwitchButtonName = "Camera Switch Button";
    // The player arrow takes this slot of `interiorCameraComponents` at creation.
    static constexpr std::size_t kPlayerArrowSlot = 2;
    // Backward speed in the car's frame (m/s) beyond which holding full brake looks back.
    static constexpr float kReverseLookSpeed = 0.5f;

    Ref<GameObject> camera;                        // rolled by the gyroscope every frame
    std::string cameraSwitchKey = "c";             // key name (see KeyNames.h) that toggles the view
    std::string cameraSwitchButton = "gamepad y";  // and the game controller's button that does
    bool mobile = false;                           // reverse look reads the virtual axis; set when "Car Input" exists
    bool findCameraButton = false;                 // hook `switchCameraEvent` onto the switch button; set likewise
    EventTrigger::Entry switchCameraEvent;         // its listener is meant to reach CycleCamera()
    CameraType cameraType = CameraType::CarCamera;
    Ref<Camera> carCamera;     // the chase camera; its local position follows the sideways pivot
    Ref<Camera> helmetCamera;  // the in-car camera
    Ref<GameObject> car;       // the followed car; the rig's parent when empty at creation
    // Cockpit objects shown only in the helmet view; slot 2 becomes the "Player Arrow", which is
    // shown only in the chase view.
    std::vector<Ref<GameObject>> interiorCameraComponents;
    float distance = 0.0f;           // metres behind the car
    float height = 0.0f;             // metres above the car's position
    float rotationDamping = 0.0f;    // heading follow rate, per second
    float heightDamping = 0.0f;      // height follow rate, per second
    float zoomRatio = 0.0f;          // degrees of field of view per (m/s × physics step)
    float DefaultFOV = 0.0f;         // degrees at standstill
    Vec3 rotationVector{0.0f};       // y: the heading (degrees) the chase view turns to
    Vec3 position{0.0f};             // the rig position placed in the last late step
    Ref<Rigidbody> carBody;          // the car's body; taken with the parent when `car` was empty
    float max = 0.0f;                // sideways pivot offset while steering, metres
    float value = 0.0f;              // current pivot target: -max, 0 or max
    float minPivotMoveSpeed = 0.0f;  // pivot follow rate while steering
    float maxPivotMoveSpeed = 0.0f;  // rate the pivot speed eases to while the steering is centred
    float pivotMoveSpeed = 0.0f;
    Vec3 targetPivotPosition{0.0f};  // chase camera's local position; only x is animated
    Ref<GameObject> lobbyPlayer;     // the rig's parent in the chase view (a root when empty)

    // Toggles between the chase and the helmet view; the on-screen switch button reaches it.
    void CycleCamera();

    // Makes switchCameraEvent a click that calls CycleCamera on this rig (templates call it on
    // the template rig; each copy's entry then reaches its own rig).
    void bindSwitchCameraEvent();

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void warnIfSwitchKeyUnknown() const;
    void useMobileControlsIfPresent();
    void takePlayerArrowSlot();
    void hookSwitchButton();
    void followParentIfNoCar();

    void applyCurrentView();
    void showChaseView();
    void showHelmetView();
    void showInteriorObjects(bool shown);
    void tiltWithGyroscope();

    void lookBackWhenReversing();
    void zoomWithSpeed();
    float verticalAxisForReverseLook() const;
    Vec3 carVelocity() const;

    void followCar();
    void slidePivot();
};

}  // namespace ss

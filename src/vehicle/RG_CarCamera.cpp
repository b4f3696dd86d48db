#include "vehicle/RG_CarCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/physics/Rigidbody.h"

namespace ss {

void RG_CarCamera::CycleCamera() {
    cameraType = cameraType == CameraType::CarCamera ? CameraType::HelmetCamera : CameraType::CarCamera;
}

void RG_CarCamera::bindSwitchCameraEvent() {
    switchCameraEvent.eventID = EventTriggerType::PointerClick;
    switchCameraEvent.callback.removeAllListeners();
    switchCameraEvent.callback.addListener(*this, &RG_CarCamera::CycleCamera);
}

// --- Creation ---

// The scene's on-screen controls and player arrow are looked up once every object of the
// scene has been made, before the first frame step.
void RG_CarCamera::start() {
    engine().input().setGyroscopeEnabled(true);
    useMobileControlsIfPresent();
    takePlayerArrowSlot();
    if (findCameraButton) hookSwitchButton();
    followParentIfNoCar();
    warnIfSwitchKeyUnknown();
}

void RG_CarCamera::warnIfSwitchKeyUnknown() const {
    if (cameraSwitchKey.empty() || isKnownKeyName(cameraSwitchKey)) return;
    engine().log().warning("camera rig '{}': '{}' is not a key name, so no key switches the view", gameObject().name(),
                           cameraSwitchKey);
}

void RG_CarCamera::useMobileControlsIfPresent() {
    if (!gameObject().scene().find(kCarInputName)) return;
    mobile = true;
    findCameraButton = true;
}

void RG_CarCamera::takePlayerArrowSlot() {
    if (interiorCameraComponents.empty()) return;
    // A shorter list would leave the arrow nowhere to go; it grows rather than fail.
    if (interiorCameraComponents.size() <= kPlayerArrowSlot) interiorCameraComponents.resize(kPlayerArrowSlot + 1);
    interiorCameraComponents[kPlayerArrowSlot] = gameObject().scene().find(kPlayerArrowName);
}

void RG_CarCamera::hookSwitchButton() {
    GameObject* button = gameObject().scene().find(kCameraSwitchButtonName);
    if (!button) {
        engine().log().warning("camera rig '{}': no '{}' in the scene, so only the key switches the view",
                               gameObject().name(), kCameraSwitchButtonName);
        return;
    }
    if (auto* trigger = button->getComponent<EventTrigger>()) trigger->triggers.push_back(switchCameraEvent);
}

void RG_CarCamera::followParentIfNoCar() {
    if (car) return;
    Transform* parent = transform().parent();
    if (!parent) return;
    car = &parent->gameObject();
    carBody = parent->gameObject().getComponent<Rigidbody>();
}

// --- Frame step: views, the switch key, the gyroscope ---

void RG_CarCamera::update() {
    if (car) {
        applyCurrentView();
        const Input& input = engine().input();
        if (input.getKeyDown(cameraSwitchKey) || input.getKeyDown(cameraSwitchButton)) CycleCamera();
    }
    tiltWithGyroscope();
}

void RG_CarCamera::applyCurrentView() {
    if (cameraType == CameraType::CarCamera) {
        showChaseView();
    } else {
        showHelmetView();
    }
}

void RG_CarCamera::showChaseView() {
    if (helmetCamera) helmetCamera->gameObject().setActive(false);
    transform().setParent(lobbyPlayer ? &lobbyPlayer->transform() : nullptr);
    if (carCamera) carCamera->gameObject().setActive(true);
    showInteriorObjects(false);
}

void RG_CarCamera::showHelmetView() {
    if (carCamera) carCamera->gameObject().setActive(false);
    transform().setParent(&car->transform());
    if (helmetCamera) helmetCamera->gameObject().setActive(true);
    showInteriorObjects(true);
}

// The player arrow rides in the cockpit list but shows in the opposite view.
void RG_CarCamera::showInteriorObjects(bool shown) {
    for (const Ref<GameObject>& object : interiorCameraComponents) {
        if (object) object->setActive(shown);
    }
    if (interiorCameraComponents.size() <= kPlayerArrowSlot) return;
    if (const Ref<GameObject>& arrow = interiorCameraComponents[kPlayerArrowSlot]) arrow->setActive(!shown);
}

// The rate's number (radians per second) is turned by as degrees once a frame: a soft roll
// that follows the device's twist.
void RG_CarCamera::tiltWithGyroscope() {
    if (!camera) return;
    camera->transform().rotate(Vec3(0.0f, 0.0f, engine().input().gyroscopeRotationRate().z), Space::Self);
}

// --- Physics step: reverse look and speed zoom ---

void RG_CarCamera::fixedUpdate() {
    if (cameraType != CameraType::CarCamera || !car) return;
    lookBackWhenReversing();
    zoomWithSpeed();
}

void RG_CarCamera::lookBackWhenReversing() {
    const Transform& carTransform = car->transform();
    const Vec3 localVelocity = carTransform.inverseTransformDirection(carVelocity());
    const bool reversing = localVelocity.z < -kReverseLookSpeed && verticalAxisForReverseLook() == -1.0f;
    rotationVector.y = carTransform.eulerAngles().y + (reversing ? 180.0f : 0.0f);
}

void RG_CarCamera::zoomWithSpeed() {
    if (!carCamera) return;
    const float step = engine().time().fixedDeltaTime();
    carCamera->fieldOfView = DefaultFOV + glm::length(carVelocity()) * zoomRatio * step;
}

// Only a brake held fully reads as -1 on either axis.
float RG_CarCamera::verticalAxisForReverseLook() const {
    const Input& input = engine().input();
    return mobile ? input.getAxis(Input::kVertical) : input.getPlatformAxis(Input::kVertical);
}

// A car without a body counts as standing still.
Vec3 RG_CarCamera::carVelocity() const { return carBody ? carBody->velocity() : Vec3(0.0f); }

// --- Late step: the chase rig follows where the car ended up this frame ---

void RG_CarCamera::lateUpdate() {
    if (cameraType != CameraType::CarCamera || !car) return;
    followCar();
    slidePivot();
}

void RG_CarCamera::followCar() {
    Transform& rig = transform();
    const Transform& target = car->transform();
    const float dt = engine().time().deltaTime();
    const Vec3 carPosition = target.position();
    const float angle = math::lerpAngle(rig.eulerAngles().y, rotationVector.y, rotationDamping * dt);
    const float rigHeight = math::lerp(rig.position().y, carPosition.y + height, heightDamping * dt);
    position = carPosition - math::euler(0.0f, angle, 0.0f) * math::kForward * distance;
    position.y = rigHeight;
    rig.setPosition(position);
    rig.lookAt(target);
}

// Steering right slides the chase camera left (and the other way round), towards the outside
// of the turn; released, it drifts back to the centre, the faster the longer it stays released.
void RG_CarCamera::slidePivot() {
    const float dt = engine().time().deltaTime();
    const float steering = engine().input().getPlatformAxis(Input::kHorizontal);
    if (steering != 0.0f) {
        value = steering > 0.0f ? -max : max;
        pivotMoveSpeed = minPivotMoveSpeed;
    } else {
        value = 0.0f;
        pivotMoveSpeed = math::lerp(pivotMoveSpeed, maxPivotMoveSpeed, dt);
    }
    targetPivotPosition.x = math::lerp(targetPivotPosition.x, value, pivotMoveSpeed * dt);
    if (carCamera) carCamera->transform().setLocalPosition(targetPivotPosition);
}

}  // namespace ss

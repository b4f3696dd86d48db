#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class CarController;
class GameObject;
class RadialBlurEffect;
class Rigidbody;

// The camera's radial blur for a nitro burst at speed. camBlurController() is bound to a scene
// event (the nitro button's press): it finds the player's car and the main camera's blur and
// switches the blur on when the car is faster than kBlurSpeedMph. The blur goes off again in
// the first frame after the player's nitro stops burning.
class nitroBlurEfect : public Behaviour<nitroBlurEfect> {
public:
    static constexpr float kBlurSpeedMph = 150.0f;

    Ref<GameObject> playerCar;  // set with the scene; found by tag on every call
    Ref<CarController> playerCarControler;
    Ref<GameObject> carCamera;
    Ref<RadialBlurEffect> cameraFilter;

    void camBlurController();

protected:
    void awake() override;
    void update() override;

private:
    Ref<Rigidbody> m_Rigidbody;
};

}  // namespace ss

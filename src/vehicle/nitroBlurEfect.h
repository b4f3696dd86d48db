#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class CarController;
class GameObject;
class RadialBlurEffect;
class Rigidbody;

// The camera's radial blur for a nitro burst at speed. The player's car carries one, wired to its
// own chase camera's blur: every frame the blur is on while the nitro burns (whichever control lit
// it) and the car is faster than kBlurSpeedMph, and off otherwise.
// camBlurController() may also be bound to a scene event (a nitro button's press): it finds the
// player's car and the main camera's blur by tag and switches the blur on at once when fast enough.
class nitroBlurEfect : public Behaviour<nitroBlurEfect> {
public:
    static constexpr float kBlurSpeedMph = 150.0f;

    Ref<GameObject> playerCar;
    Ref<CarController> playerCarControler;
    Ref<GameObject> carCamera;
    Ref<RadialBlurEffect> cameraFilter;

    void camBlurController();

protected:
    void awake() override;
    void update() override;

private:
    bool fastEnough() const;

    Ref<Rigidbody> m_Rigidbody;
};

}  // namespace ss

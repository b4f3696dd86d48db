/*
 * Polls the brake input every frame and switches two groups of light objects, with a delayed
 * turn-off, scheduled by the name registered in awake(), that a new press cancels.
 */
#include "vehicle/brakeLights.h"

#include "platform/core/GameObject.h"
#include "vehicle/CarController.h"

namespace ss {

namespace {

void showAll(const std::vector<Ref<GameObject>>& lights, bool shown) {
    for (const Ref<GameObject>& light : lights) {
        if (light) light->setActive(shown);
    }
}

}  // namespace

void brakeLights::awake() {
    registerOperation(std::string(kTurnOffOperation), [this] { TurnOff(); });
}

void brakeLights::update() {
    if (!car) return;
    if (car->BrakeInput() > 0.0f) {
        // Held again before the lights went out: they stay on without a flicker.
        cancelInvoke(kTurnOffOperation);
        showAll(car->reversing ? _colorReverse : _colorBrakeOn, true);
    } else if (!isInvoking(kTurnOffOperation)) {
        // The pending check keeps frames without braking from each scheduling a turn-off of their
        // own.
        invoke(std::string(kTurnOffOperation), kTurnOffDelay);
    }
}

void brakeLights::TurnOff() {
    showAll(_colorReverse, false);
    showAll(_colorBrakeOn, false);
}

}  // namespace ss

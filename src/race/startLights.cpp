/*
 * Runs the display as a single routine in which each step switches the three light objects, plays
 * its sound if it has one, and then waits. A colour's step hides that colour's object and shows
 * the other two.
 */
#include "race/startLights.h"

namespace ss {

namespace {
void setShown(const Ref<GameObject>& light, bool shown) {
    if (light) light->setActive(shown);
}
}  // namespace

void startLights::start() { startRoutine(runLights()); }

Routine startLights::runLights() {
    // Taken before the first step because showStep plays through it; without a source the lights
    // still run, silently.
    aSource = getComponent<AudioSource>();
    showStep(nullptr, true, true, true);
    co_await WaitForSeconds{kFirstWait};
    showStep(redSound, false, true, true);
    co_await WaitForSeconds{kRedWait};
    showStep(yellowSound, true, false, true);
    co_await WaitForSeconds{kYellowWait};
    showStep(greenSound, true, true, false);
    co_await WaitForSeconds{kGreenWait};
    // Reached after 1 + 2 + 1.5 + 1 = 5.5 s.
    gameObject().setActive(false);
}

void startLights::showStep(const AudioClipPtr& sound, bool redShown, bool yellowShown, bool greenShown) {
    if (sound && aSource) aSource->playOneShot(sound);
    setShown(red, redShown);
    setShown(yellow, yellowShown);
    setShown(green, greenShown);
}

}  // namespace ss

/*
 * Runs the demo scene's controls: the slider, toggle and colour handlers change a small state
 * (turning speed, particles on or off, colour index), act on the scene and then rewrite the status
 * label from that state. The starting state is read from the widgets in awake, and start then
 * stops the fountain if the toggle is off. References may be unset, so they are tested before use
 * and a missing object just drops its part of the work. The axis labels follow the engine's input
 * on every update.
 */
#include "content/demo/PlatformDemo.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/text/Culture.h"

#include <cmath>

namespace ss {
namespace {

// Two decimals are enough to see an axis move; + 0 turns a rounded -0 into 0.
float shownAxisValue(float value) { return std::round(value * 100.0f) / 100.0f + 0.0f; }

}  // namespace

const PlatformDemo::NamedColour* PlatformDemo::currentColour() const {
    return colourIndex_ < paintColours.size() ? &paintColours[colourIndex_] : nullptr;
}

// The labels are filled as soon as the scene is built, so its first frame already shows them.
void PlatformDemo::awake() {
    if (const Slider* slider = turnSpeedSlider.get()) turnSpeed_ = slider->value();
    if (const Toggle* toggle = particlesToggle.get()) particlesOn_ = toggle->isOn();
    applyColour();
    showStatus();
    showAxes();
}

// After the fountain's own wake-up, which plays it.
void PlatformDemo::start() {
    if (ParticleSystem* particles = fountain.get(); particles && !particlesOn_) particles->stop();
}

void PlatformDemo::update() {
    if (GameObject* piece = spinner.get()) {
        // The speed is in degrees a second, so at 30 a frame of 0.02 s turns the piece by 0.6
        // degrees.
        piece->transform().rotate(math::kUp, turnSpeed_ * engine().time().deltaTime(), Space::World);
    }
    showAxes();
}

void PlatformDemo::setTurnSpeed(float degreesPerSecond) {
    turnSpeed_ = degreesPerSecond;
    showStatus();
}

void PlatformDemo::setParticles(bool on) {
    particlesOn_ = on;
    if (ParticleSystem* particles = fountain.get()) {
        if (on) {
            particles->play();
        } else {
            particles->stop();
        }
    }
    playMenuSound();
    showStatus();
}

void PlatformDemo::Button_ChangeColour() {
    // The remainder wraps the last colour round to the first: with four colours, index 3 goes to
    // 0. An empty list has to be skipped, as the remainder by zero is undefined.
    if (!paintColours.empty()) colourIndex_ = (colourIndex_ + 1) % paintColours.size();
    applyColour();
    playMenuSound();
    showStatus();
}

void PlatformDemo::Button_Quit() {
    playMenuSound();
    engine().requestQuit();
}

void PlatformDemo::applyColour() {
    if (const NamedColour* colour = currentColour(); colour && paint) paint->colour = colour->colour;
}

void PlatformDemo::showStatus() {
    Text* status = statusText.get();
    if (!status) return;
    const Culture& culture = engine().culture();
    const NamedColour* colour = currentColour();
    status->setText("Turning speed: " + culture.formatN0(std::llround(turnSpeed_)) + "\u00B0/s\n" + "Particles: " +
                    (particlesOn_ ? "on" : "off") + "\n" + "Colour: " + (colour ? colour->name : "none"));
}

void PlatformDemo::showAxes() {
    const Input& input = engine().input();
    const Culture& culture = engine().culture();
    const float horizontal = shownAxisValue(input.getAxis(Input::kHorizontal));
    const float vertical = shownAxisValue(input.getAxis(Input::kVertical));
    // The shown values start at -2, so an axis at rest already differs and the first call fills
    // both labels. After that 0.501 and 0.504 both round to 0.5 and cause no new text.
    if (Text* text = horizontalText.get(); text && horizontal != shownHorizontal_) {
        text->setText("Horizontal: " + culture.formatGeneral(horizontal));
    }
    if (Text* text = verticalText.get(); text && vertical != shownVertical_) {
        text->setText("Vertical: " + culture.formatGeneral(vertical));
    }
    shownHorizontal_ = horizontal;
    shownVertical_ = vertical;
}

void PlatformDemo::playMenuSound() {
    if (AudioSource* source = menuSound.get(); source && source->clip()) source->playOneShot(source->clip());
}

}  // namespace ss

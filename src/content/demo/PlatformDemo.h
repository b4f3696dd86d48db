#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/video/Material.h"

#include <glm/vec4.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ss {

class GameObject;

// The behaviour of the "Platform Demo" scene: turns the centre piece, switches the fountain,
// recolours the shared paint material, quits, and writes what it did to its status label so
// that a player (or a script) can see each control work. It also shows the two driving axes,
// whatever drives them: keyboard, game controller, the on-screen controls or a script.
class PlatformDemo : public Behaviour<PlatformDemo> {
public:
    struct NamedColour {
        std::string name;
        glm::vec4 colour{1.0f};
    };

    Ref<GameObject> spinner;  // turns about the world's up axis
    Ref<ParticleSystem> fountain;
    std::shared_ptr<Material> paint;        // shared by every painted part
    std::vector<NamedColour> paintColours;  // cycled by Button_ChangeColour, the first shown at start
    Ref<Slider> turnSpeedSlider;            // its value is the speed at start
    Ref<Toggle> particlesToggle;            // its state is the fountain's at start
    Ref<Text> statusText;
    Ref<Text> horizontalText;
    Ref<Text> verticalText;
    Ref<AudioSource> menuSound;  // its clip plays on every button and toggle

    // Bound to the slider: degrees a second.
    void setTurnSpeed(float degreesPerSecond);
    // Bound to the toggle.
    void setParticles(bool on);
    void Button_ChangeColour();
    void Button_Quit();

    float turnSpeed() const { return turnSpeed_; }
    bool particlesOn() const { return particlesOn_; }
    const NamedColour* currentColour() const;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void showStatus();
    void showAxes();
    void playMenuSound();
    void applyColour();

    float turnSpeed_ = 0.0f;
    bool particlesOn_ = true;
    std::size_t colourIndex_ = 0;
    // The axis values on show, so the labels are only written again when they change.
    float shownHorizontal_ = -2.0f;
    float shownVertical_ = -2.0f;
};

}  // namespace ss

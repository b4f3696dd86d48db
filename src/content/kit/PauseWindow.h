#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace ss {

class Button;
class GameObject;
class Text;
class UiKit;

// The pause window of every scene the player drives in: "Paused" over a line of text, and Resume,
// Restart and Garage stacked at the bottom. It starts hidden; the scene adds what the buttons do.
// The objects keep the names the scenario scripts know: "pauseWindow", "pauseText", "PauseButton",
// "RestartButton" and "LoadGarageButton".
struct PauseWindow {
    static constexpr glm::vec2 kSize{420.0f, 390.0f};

    GameObject* window = nullptr;
    GameObject* text = nullptr;
    Button* resume = nullptr;
    Button* restart = nullptr;
    Button* garage = nullptr;

    static PauseWindow build(UiKit& ui, GameObject& canvas, std::string text);
};

}  // namespace ss

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace ss {

class GameObject;
class Minimap;
class RG_SceneManager;
class RectTransform;
class UiImage;
class UiKit;

// Where the racers are, on the HUD: a dot for every car on the minimap (the player's larger, in
// the accent colour, drawn over the others) and the player's row of the position board in the
// accent colour. Runs after the race manager in every frame and allocates nothing.
class RaceHudMarkers : public Behaviour<RaceHudMarkers> {
public:
    static constexpr float kDotSize = 10.0f;
    static constexpr float kPlayerDotSize = 15.0f;

    Ref<RG_SceneManager> manager;
    std::vector<Ref<RectTransform>> dots;  // one per racer; 0 the player's
    // The map's texture coordinates of a world point: u = uvOrigin.x + x * uvPerMetre.x, and v
    // likewise from z (north up, so v falls as z grows).
    glm::vec2 uvOrigin{0.0f};
    glm::vec2 uvPerMetre{0.0f};
    glm::vec4 rowColour{1.0f};
    glm::vec4 playerRowColour{1.0f};

    // The dots on `map` (the minimap's image) and the component on it.
    static RaceHudMarkers& build(UiKit& ui, RG_SceneManager& manager, GameObject& map, const Minimap& minimap,
                                 int racers);

protected:
    void lateUpdate() override;

private:
    void placeDots();
    void markPlayersRow();
};

}  // namespace ss

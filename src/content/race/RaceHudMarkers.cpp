/*
 * Builds the minimap's dots once and then, late in the frame, moves them to the cars and recolours
 * the position board. The build step samples the minimap's projection and stores it as an origin
 * and a scale, so the per-frame work needs the race manager's racer list but not the minimap. Dots
 * and racer list share one index, with the player at 0.
 */
#include "content/race/RaceHudMarkers.h"

#include "content/kit/UiKit.h"
#include "content/tracks/Minimap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "race/RG_SceneManager.h"

#include <string>

namespace ss {

namespace {
const glm::vec4 kOpponentDot{0.95f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kDotOutline{0.05f, 0.05f, 0.07f, 1.0f};
}  // namespace

RaceHudMarkers& RaceHudMarkers::build(UiKit& ui, RG_SceneManager& manager, GameObject& map, const Minimap& minimap,
                                      int racers) {
    RaceHudMarkers& markers = map.addComponent<RaceHudMarkers>();
    markers.manager = manager;
    // Three samples stand in for the whole projection, which holds as long as it is linear, with u
    // depending on x alone and v on z alone. A rotated map would need cross terms as well.
    const glm::vec2 origin = minimap.uvFromWorld(glm::vec3(0.0f));
    markers.uvOrigin = origin;
    markers.uvPerMetre = {minimap.uvFromWorld({1.0f, 0.0f, 0.0f}).x - origin.x,
                          minimap.uvFromWorld({0.0f, 0.0f, 1.0f}).y - origin.y};
    markers.rowColour = ui.palette().text;
    // With no racers there is still one slot; its reference stays empty and placeDots skips it.
    markers.playerRowColour = ui.palette().accent;
    // Opponents first, so the player's dot is drawn over theirs.
    markers.dots.resize(static_cast<std::size_t>(std::max(racers, 1)));
    for (int racer = racers - 1; racer >= 0; --racer) {
        const bool player = racer == 0;
        const float size = player ? kPlayerDotSize : kDotSize;
        // The outline is 3 units larger than the dot and the fill is inset by 1.5 on each side, so
        // an opponent's 13-unit outline leaves a dot of 10.
        UiImage& outline = ui.image("Map Dot " + std::to_string(racer + 1), map,
                                    UiKit::Place::at({0.5f, 0.5f}, {0.0f, 0.0f}, {size + 3.0f, size + 3.0f}),
                                    kDotOutline);
        outline.raycastTarget = false;
        UiImage& dot = ui.image("Dot", outline.gameObject(), UiKit::Place::fill(1.5f),
                                player ? ui.palette().accent : kOpponentDot);
        dot.raycastTarget = false;
        RectTransform& place = RectTransform::of(outline.gameObject());
        place.pivot = {0.5f, 0.5f};
        // The outline is what gets moved and hidden; the dot is its child and follows.
        markers.dots[static_cast<std::size_t>(racer)] = place;
        outline.gameObject().setActive(false);  // until the car is on the track
    }
    return markers;
}

void RaceHudMarkers::lateUpdate() {
    if (!manager) return;
    placeDots();
    markPlayersRow();
}

void RaceHudMarkers::placeDots() {
    const std::vector<RacerInfo>& racers = manager->racerInfo;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        RectTransform* dot = dots[i].get();
        if (!dot) continue;
        const GameObject* car = i < racers.size() ? racers[i].racer.get() : nullptr;
        // Compared first, so that the active state is set just when a car appears or goes.
        if (dot->gameObject().activeSelf() != (car != nullptr)) dot->gameObject().setActive(car != nullptr);
        if (!car) continue;
        const glm::vec3 at = car->transform().position();
        // With an origin of 0.5 and scales of 0.001 and -0.001, a car at x = 100, z = 100 gets uv
        // (0.6, 0.4) and so the anchor (0.6, 0.6).
        const glm::vec2 uv = uvOrigin + glm::vec2(at.x, at.z) * uvPerMetre;
        // Texture v runs down the image, the anchors up the rectangle.
        dot->setAnchor({uv.x, 1.0f - uv.y});
    }
}

// The label the race manager wrote for the player is the one at the player's position.
void RaceHudMarkers::markPlayersRow() {
    const std::vector<RacerInfo>& racers = manager->racerInfo;
    const std::vector<Ref<Text>>& rows = manager->managerReference.positionText;
    if (racers.empty()) return;
    // Positions count from 1 and rows from 0. A position of 0 wraps round to a huge index that
    // matches no row, so no label takes the player's colour.
    const std::size_t playerRow = static_cast<std::size_t>(racers[0].position - 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        Text* label = rows[row].get();
        if (!label) continue;
        const glm::vec4& wanted = row == playerRow ? playerRowColour : rowColour;
        if (label->colour != wanted) label->colour = wanted;
    }
}

}  // namespace ss

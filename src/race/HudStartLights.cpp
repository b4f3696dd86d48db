/*
 * Mirrors the display's covers onto the HUD lamps on every late update, pairing them by index, so
 * both arrays must keep the order red, yellow, green.
 */
#include "race/HudStartLights.h"

#include "race/startLights.h"

namespace ss {

void HudStartLights::lateUpdate() {
    const startLights* shown = display.get();
    if (!shown || !shown->gameObject().activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    const std::array<const Ref<GameObject>*, 3> covers{&shown->red, &shown->yellow, &shown->green};
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        // A missing cover counts as unlit.
        const bool lit = *covers[i] && !(*covers[i])->activeSelf();
        if (lamps[i]) lamps[i]->setActive(lit);
    }
}

}  // namespace ss

#include "race/RG_FadeTextureOut.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiSystem.h"

namespace ss {

void RG_FadeTextureOut::start() {
    const UiSystem* ui = engine().findService<UiSystem>();
    const glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(0.0f);
    timeBoxWidth = width * screen.x;
    timeBoxHeight = height * screen.y;
    timePosX = positionX * screen.x;
    timePosY = positionY * screen.y;
    engine().destroy(gameObject(), static_cast<float>(lifeTimer));
    alphaWait = false;
}

// Runs in every overlay pass of the frame (one per pointer event, then the drawing pass), and
// fades in each of them.
void RG_FadeTextureOut::onGUI() {
    UiSystem* ui = engine().findService<UiSystem>();
    if (!ui) return;
    if (!alphaWait) alpha -= fadeSpeed * engine().time().deltaTime();
    alpha = math::clamp01(alpha);
    Overlay& overlay = ui->overlay();
    glm::vec4 colour = overlay.colour();
    colour.a = alpha;
    overlay.drawTexture(Rect{timePosX, timePosY, timeBoxWidth, timeBoxHeight}, fadeOutTexture.get(), colour, drawDepth);
}

}  // namespace ss

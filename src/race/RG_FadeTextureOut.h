#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace ss {

class Texture;

// A picture drawn over the whole game (the immediate-mode overlay) that fades out and removes
// its object `lifeTimer` seconds after it started, whatever its opacity by then. Its rectangle is
// given in fractions of the screen and worked out in pixels at start.
class RG_FadeTextureOut : public Behaviour<RG_FadeTextureOut> {
public:
    std::shared_ptr<Texture> fadeOutTexture;
    float fadeSpeed = 0.05f;  // opacity lost per second of game time, in every overlay pass
    int lifeTimer = 4;        // seconds until the object is removed
    bool alphaWait = true;    // while set the opacity holds; cleared at start
    float alpha = 1.0f;
    // The drawing rectangle in pixels from the top-left, computed at start.
    float timePosX = 0.0f;
    float timePosY = 0.0f;
    float timeBoxWidth = 0.0f;
    float timeBoxHeight = 0.0f;
    // The rectangle as fractions of the screen's width and height.
    float positionX = 0.0f;
    float positionY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int drawDepth = -1000;  // lower is drawn on top

protected:
    void start() override;
    void onGUI() override;
};

}  // namespace ss

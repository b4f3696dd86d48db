/*
 * Turns a screen size in pixels into a canvas's scale, its centred rectangle and its map to the
 * screen. The rectangle and the map both take their scale from scaleFor, so they agree only when
 * given the same screen size. Enabling and disabling adds the canvas to the UI system and removes
 * it.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace ss {

float Canvas::scaleFor(const glm::vec2& screenPixels) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenPixels.x <= 0.0f ||
        screenPixels.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in logarithms makes doubling and halving cancel out: 2560 × 720 against 1280 × 720
    // gives logs 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    const float widthLog = std::log2(screenPixels.x / referenceResolution.x);
    const float heightLog = std::log2(screenPixels.y / referenceResolution.y);
    float scale = std::exp2(math::lerp(widthLog, heightLog, matchWidthOrHeight));
    // Capping the scale at pixels / minimum keeps that many units visible: 720 pixels for 1280
    // units allows at most 0.5625.
    if (minimumSize.x > 0.0f) scale = std::min(scale, screenPixels.x / minimumSize.x);
    if (minimumSize.y > 0.0f) scale = std::min(scale, screenPixels.y / minimumSize.y);
    return scale;
}

Rect Canvas::rectFor(const glm::vec2& screenPixels) const {
    const glm::vec2 size = screenPixels / scaleFor(screenPixels);
    return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Affine2D Canvas::toScreenFor(const glm::vec2& screenPixels) const {
    const float scale = scaleFor(screenPixels);
    return Affine2D{{scale, 0.0f}, {0.0f, scale}, screenPixels * 0.5f};
}

bool Canvas::isRoot() const {
    for (const Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        if (node->gameObject().getComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

void Canvas::onEnable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace ss

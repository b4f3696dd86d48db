#include "platform/video/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ss {

std::vector<QualityLevel> QualitySettings::defaultLevels() {
    return {
        {"Low", 0, 0.0f, 0.5f, 0, 0, false, 0.5f},
        // No multisampling on the middle level: on a phone-class or software renderer every
        // sample is shaded-pixel work, and it costs more than all the other settings together.
        // Highlights and reflections are the next most costly part of a pixel. Both cheaper
        // levels trade sharpness for a steady frame rate where pixels are what the frame costs;
        // the middle one also softens its shadows with a single filtered tap.
        {"Medium", 1024, 60.0f, 0.75f, 0, 1, false, 0.5f},
        {"High", 2048, 90.0f, 1.0f, 4, 9, true},
        {"Ultra", 4096, 140.0f, 1.0f, 8, 9, true},
    };
}

int QualityLevel::shadowMapSizeAt(float renderScale) const {
    if (shadowMapSize <= 0) return 0;
    constexpr int kStep = 64;
    const float texels = static_cast<float>(shadowMapSize) * std::clamp(renderScale, 0.0f, 1.0f);
    return std::max(kStep, static_cast<int>(std::lround(texels / kStep)) * kStep);
}

QualitySettings::QualitySettings() : QualitySettings(defaultLevels()) {}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels) : levels_(std::move(levels)) {
    if (levels_.empty()) throw std::invalid_argument("QualitySettings: the list of quality levels is empty");
    for (const QualityLevel& level : levels_) names_.push_back(level.name);
    appliedAntiAliasing_ = levels_.front().antiAliasing;
}

void QualitySettings::set(int index, bool applyExpensiveChanges) {
    index_ = std::clamp(index, 0, count() - 1);
    if (applyExpensiveChanges) appliedAntiAliasing_ = current().antiAliasing;
}

}  // namespace ss

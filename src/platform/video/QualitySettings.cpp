#include "platform/video/QualitySettings.h"

#include <algorithm>
#include <stdexcept>

namespace ss {

std::vector<QualityLevel> QualitySettings::defaultLevels() {
    return {
        // On a phone-class or software renderer the cost is the pixels shaded, so the lower
        // levels shade the scene at three quarters of the window each way (56% of the pixels)
        // and leave out multisampling, where every sample is shaded-pixel work too.
        {"Low", 0, 0.0f, 0.5f, 0, 0, 0.75f},
        {"Medium", 1024, 60.0f, 0.75f, 0, 4, 0.75f},
        {"High", 2048, 90.0f, 1.0f, 4, 9, 1.0f},
        {"Ultra", 4096, 140.0f, 1.0f, 8, 9, 1.0f},
    };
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

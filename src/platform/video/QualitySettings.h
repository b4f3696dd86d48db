#pragma once

#include <string>
#include <vector>

namespace ss {

struct QualityLevel {
    std::string name;
    int shadowMapSize = 0;           // texels a side at full render scale; 0: no shadows
    float shadowDistance = 0.0f;     // metres from the camera that receive shadows
    float drawDistanceScale = 1.0f;  // fraction of each camera's far clip within which things are drawn
    int antiAliasing = 0;            // multisample count; 0 or 1 for none
    int shadowTaps = 9;              // shadow-map samples that soften each shadowed pixel: 1, 4 (2x2) or 9 (3x3)
    bool fullLighting = true;        // sun highlights and sky reflections per pixel; off: diffuse light only
    float minRenderScale = 1.0f;     // the scene may be drawn down to this fraction of the display's width
                                     // and height while frames are slow; 1: always at full resolution

    // The shadow map shrinks with the scene, so a shadow texel keeps the size it has on screen
    // and a slow frame saves its shadow pixels too; whole multiples of 64, at least 64.
    int shadowMapSizeAt(float renderScale) const;
};

// The ordered, named list of graphics quality levels and the current one. Anti-aliasing is the
// expensive part (it rebuilds the render targets), so a change made without expensive changes
// keeps the anti-aliasing that was last applied; everything else follows the level at once.
class QualitySettings {
public:
    // "Low", "Medium", "High", "Ultra"; starts at "Low" with its anti-aliasing applied.
    QualitySettings();
    // Throws when `levels` is empty.
    explicit QualitySettings(std::vector<QualityLevel> levels);

    const std::vector<std::string>& names() const { return names_; }
    int count() const { return static_cast<int>(levels_.size()); }
    int index() const { return index_; }
    const std::string& name() const { return levels_[static_cast<std::size_t>(index_)].name; }
    const QualityLevel& current() const { return levels_[static_cast<std::size_t>(index_)]; }
    int appliedAntiAliasing() const { return appliedAntiAliasing_; }

    // Out-of-range indices (a damaged saved setting, say) are clamped to the list.
    void set(int index, bool applyExpensiveChanges);
    // One level up or down; stays put at the ends of the list.
    void increase(bool applyExpensiveChanges) { set(index_ + 1, applyExpensiveChanges); }
    void decrease(bool applyExpensiveChanges) { set(index_ - 1, applyExpensiveChanges); }

    static std::vector<QualityLevel> defaultLevels();

private:
    std::vector<QualityLevel> levels_;
    std::vector<std::string> names_;
    int index_ = 0;
    int appliedAntiAliasing_ = 0;
};

}  // namespace ss

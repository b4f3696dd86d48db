/*
 * Keeps a label's layout between draws and turns it into quads. The setters only mark the cached
 * layout as out of date; the work waits for populate, which asks layout for the run and logs an
 * unreadable one only when it has just been made. Glyph positions are relative to the rectangle's
 * lower left corner, so a label that moves without changing size keeps its layout.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/MessageText.h"
#include "platform/ui/TextLayouter.h"
#include "platform/ui/UiDrawContext.h"

namespace ss {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Text::setSettings(const TextSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    changed();
}

void Text::setFontSize(float size) { setSetting(&TextSettings::fontSize, size); }
void Text::setFontStyle(FontStyle style) { setSetting(&TextSettings::fontStyle, style); }
void Text::setAlignment(TextAnchor alignment) { setSetting(&TextSettings::alignment, alignment); }
void Text::setWrap(bool wrap) { setSetting(&TextSettings::wrap, wrap); }

// Changes a copy and hands it over whole, so the three fields cost at most one new layout, and
// none when they already hold these values.
void Text::setBestFit(bool enabled, float minSize, float maxSize) {
    TextSettings next = settings_;
    next.bestFit = enabled;
    next.minSize = minSize;
    next.maxSize = maxSize;
    setSettings(next);
}

const GlyphRun& Text::layout(TextLayouter& layouter, const glm::vec2& rectSize, float pixelsPerUnit) {
    // The tier is worked out from the size the run was laid out at, which best fit may have
    // chosen, not from the size in the settings.
    const bool sameTier = cache_.run.tier == Font::tierFor(cache_.run.fontSize * pixelsPerUnit);
    if (!cache_.valid || cache_.rectSize != rectSize || !sameTier) {
        layouter.layout(text_, settings_, rectSize, pixelsPerUnit, cache_.run);
        cache_.rectSize = rectSize;
        cache_.valid = true;
        ++cache_.layouts;
    }
    return cache_.run;
}

// Said once a layout, so a font that lacks a script or a box too small for its text shows in the
// log, not only on the screen.
void Text::reportUnreadable(const GlyphRun& run, const glm::vec2& box) const {
    constexpr float kTolerance = 1.0f;  // canvas units: rounding and antialiasing are no overflow
    if (run.missing > 0) {
        engine().log().warning("text \"{}\" of {} shows {} character(s) that no font has", MessageText::escaped(text_),
                               gameObject().name(), run.missing);
    }
    // The ink, not the line box: a title whose descender room hangs below its box is still whole.
    glm::vec2 low(0.0f), high(0.0f);
    // Both corners start at zero, so low drops below zero only for ink left of the box or under
    // it.
    for (const LaidGlyph& glyph : run.glyphs) {
        low = glm::min(low, glyph.min);
        high = glm::max(high, glyph.max);
    }
    if (low.x < -kTolerance || low.y < -kTolerance || high.x > box.x + kTolerance || high.y > box.y + kTolerance) {
        engine().log().warning(
            "text \"{}\" of {} does not fit its box (ink from {:.0f}, {:.0f} to {:.0f}, {:.0f} in "
            "{:.0f} x {:.0f})",
            MessageText::escaped(text_), gameObject().name(), low.x, low.y, high.x, high.y, box.x, box.y);
    }
}

void Text::populate(UiDrawContext& context) {
    const glm::vec4 drawn = drawnColour();
    // A changed count is how this call learns that layout did not answer from the cache.
    const std::uint64_t layoutsBefore = cache_.layouts;
    const GlyphRun& run = layout(context.layouter, context.rect.size(), context.pixelsPerUnit);
    if (cache_.layouts != layoutsBefore) reportUnreadable(run, context.rect.size());
    // Tested after the layout, so a fully transparent label is still laid out and its problems
    // still logged.
    if (drawn.a <= 0.0f || !context.quads.writes()) return;
    const glm::vec2 origin = context.rect.min();
    for (const LaidGlyph& glyph : run.glyphs) {
        context.quads.add(origin + glyph.min, origin + glyph.max, glyph.uvMin, glyph.uvMax, drawn, context.atlas);
    }
}

}  // namespace ss

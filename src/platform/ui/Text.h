#pragma once

#include "platform/ui/GlyphRun.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextSettings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace ss {

class TextLayouter;

// A text label. Its text is UTF-8 with "\n" for line breaks. The layout is made when the label
// is drawn and kept until the text, a setting, the rectangle's size or the atlas tier changes, so
// a label that stays the same costs no layout from frame to frame.
class Text : public Behaviour<Text, Graphic> {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);

    const TextSettings& settings() const { return settings_; }
    void setSettings(const TextSettings& settings);
    float fontSize() const { return settings_.fontSize; }
    void setFontSize(float size);
    FontStyle fontStyle() const { return settings_.fontStyle; }
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const { return settings_.alignment; }
    void setAlignment(TextAnchor alignment);
    bool wrap() const { return settings_.wrap; }
    void setWrap(bool wrap);
    // Best fit between two whole sizes; off when `enabled` is false.
    void setBestFit(bool enabled, float minSize = 10.0f, float maxSize = 40.0f);

    // The layout for `rectSize` at `pixelsPerUnit`, made again only when something changed.
    const GlyphRun& layout(TextLayouter& layouter, const glm::vec2& rectSize, float pixelsPerUnit);
    // The last layout made (empty before the label was first drawn).
    const GlyphRun& glyphRun() const { return cache_.run; }
    // How many layouts have been made; a label unchanged between frames keeps the count.
    std::uint64_t layoutCount() const { return cache_.layouts; }

    void populate(UiDrawContext& context) override;

private:
    void changed() { cache_.valid = false; }
    // Logs a text that shows missing glyphs or does not fit its box.
    void reportUnreadable(const GlyphRun& run, const glm::vec2& box) const;
    template <typename Field>
    void setSetting(Field TextSettings::*field, Field value) {
        TextSettings next = settings_;
        next.*field = value;
        setSettings(next);
    }

    // A copy (a clone of the label) starts without a layout of its own.
    struct LayoutCache {
        LayoutCache() = default;
        LayoutCache(const LayoutCache&) {}
        LayoutCache& operator=(const LayoutCache&) {
            valid = false;
            return *this;
        }

        GlyphRun run;
        glm::vec2 rectSize{0.0f};
        bool valid = false;
        std::uint64_t layouts = 0;
    };

    std::string text_;
    TextSettings settings_;
    LayoutCache cache_;
};

}  // namespace ss

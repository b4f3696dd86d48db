#pragma once

#include "platform/ui/Font.h"

namespace ss {

// Where text sits in its rectangle: the nine anchors.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How a label lays out its text. Sizes are in canvas units.
struct TextSettings {
    float fontSize = 14.0f;  // the em size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool wrap = true;          // break lines at blanks (inside words if need be) to fit the width
    bool truncate = false;     // drop the lines that do not fit the height; otherwise they overflow
    bool bestFit = false;      // the largest whole size in minSize..maxSize that fits the rectangle
    float minSize = 10.0f;
    float maxSize = 40.0f;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

}  // namespace ss

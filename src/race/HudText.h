#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace ss {

class Text;

// Writes HUD labels that are refreshed every frame. A label is only touched when its text
// changes, so an unchanged HUD costs neither a copy of the string nor a new text layout.
class HudText {
public:
    // Does nothing when the label is empty (the scene has none).
    static void show(const Ref<Text>& label, const std::string& text);
};

}  // namespace ss

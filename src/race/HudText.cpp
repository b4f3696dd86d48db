/*
 * Compares before writing, after ruling out an empty reference.
 */
#include "race/HudText.h"

#include "platform/ui/Text.h"

namespace ss {

void HudText::show(const Ref<Text>& label, const std::string& text) {
    if (label && label->text() != text) label->setText(text);
}

}  // namespace ss

// Any bytes as a scenario script: the parser gives commands or line-numbered errors, never a
// crash or an exception; and every `text~` pattern it accepts is matched against the input
// itself as a label, up to the longest label a pattern is matched against.
#include "platform/input/KeyNames.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptPattern.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

const ss::TextMatchCondition* patternOf(const ss::ScriptCommand& command) {
    if (const auto* expect = std::get_if<ss::ExpectCommand>(&command)) {
        return std::get_if<ss::TextMatchCondition>(&expect->condition);
    }
    if (const auto* wait = std::get_if<ss::WaitUntilCommand>(&command)) {
        return std::get_if<ss::TextMatchCondition>(&wait->condition);
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ss::ScriptParser parser([](std::string_view key) { return ss::isKnownKeyName(key); });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ss::ScenarioScript script = parser.parse(text, "fuzz.script");
    const std::string label(text.substr(0, std::min(text.size(), ss::ScriptPattern::kMaxTextLength)));
    for (const ss::ScriptCommand& command : script.commands()) {
        if (const ss::TextMatchCondition* condition = patternOf(command)) {
            (void)ss::ScriptPattern::matchesWhole(condition->regex, label);
        }
    }
    return 0;
}

// Any bytes as a scenario script: the parser gives commands or line-numbered errors, never a
// crash or an exception.
#include "platform/input/KeyNames.h"
#include "platform/script/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ss::ScriptParser parser([](std::string_view key) { return ss::isKnownKeyName(key); });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ss::ScenarioScript script = parser.parse(text, "fuzz.script");
    (void)script.isValid();
    return 0;
}

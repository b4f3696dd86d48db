#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace ss {

// The three value types of the saved progress store, as scripts name them: int, float, string.
enum class ScriptPrefType { Int, Float, String };

// The alternatives are in the order of ScriptPrefType, so `value.index()` gives its type.
using ScriptPrefValue = std::variant<std::int32_t, float, std::string>;

inline ScriptPrefType prefTypeOf(const ScriptPrefValue& value) { return static_cast<ScriptPrefType>(value.index()); }

}  // namespace ss

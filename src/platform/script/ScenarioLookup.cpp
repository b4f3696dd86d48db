/*
 * Searches the host for active objects first and goes on to inactive ones only when that fails,
 * either to explain the absence or to fall back on them.
 */
#include "platform/script/ScenarioLookup.h"

#include "platform/script/ScriptText.h"

namespace ss {

ScenarioLookup::Result ScenarioLookup::active(std::string_view name) const {
    if (auto object = host_.findObject(name, ScenarioHost::Search::ActiveOnly)) return {std::move(object), {}};
    // No active object matched, so a hit here can only be inactive; it is used for the wording
    // alone.
    const bool inactiveExists = host_.findObject(name, ScenarioHost::Search::IncludingInactive) != nullptr;
    const std::string quotedName = ScriptText::quoted(name);
    return {nullptr, inactiveExists ? quotedName + " inactive" : "no object named " + quotedName};
}

// Searching once with IncludingInactive could return an inactive namesake that stands earlier in
// the hierarchy.
ScenarioLookup::Result ScenarioLookup::anyPreferringActive(std::string_view name) const {
    if (auto object = host_.findObject(name, ScenarioHost::Search::ActiveOnly)) return {std::move(object), {}};
    if (auto object = host_.findObject(name, ScenarioHost::Search::IncludingInactive)) return {std::move(object), {}};
    return {nullptr, "no object named " + ScriptText::quoted(name)};
}

}  // namespace ss

/*
 * Turns a name into an object or a text about its absence, with at most two searches of the host.
 * For active() and forPointer() the second search only words the failure, while
 * anyPreferringActive() returns what it finds.
 */
#include "platform/script/ScenarioLookup.h"

#include "platform/script/ScriptText.h"

namespace ss {

ScenarioLookup::Result ScenarioLookup::active(std::string_view name) const { return activeBy(name, false); }

ScenarioLookup::Result ScenarioLookup::forPointer(std::string_view name) const { return activeBy(name, true); }

ScenarioLookup::Result ScenarioLookup::activeBy(std::string_view name, bool forPointer) const {
    const auto search = forPointer ? ScenarioHost::Search::ForPointer : ScenarioHost::Search::ActiveOnly;
    if (auto object = host_.findObject(name, search)) return {std::move(object), {}};
    const bool inactiveExists = host_.findObject(name, ScenarioHost::Search::IncludingInactive) != nullptr;
    const std::string quotedName = ScriptText::quoted(name);
    return {nullptr, inactiveExists ? quotedName + " inactive" : "no object named " + quotedName};
}

ScenarioLookup::Result ScenarioLookup::anyPreferringActive(std::string_view name) const {
    // Asked first because the wider search takes the first match whether shown or not, so a hidden
    // object earlier in the hierarchy would win over a shown one.
    if (auto object = host_.findObject(name, ScenarioHost::Search::ActiveOnly)) return {std::move(object), {}};
    if (auto object = host_.findObject(name, ScenarioHost::Search::IncludingInactive)) return {std::move(object), {}};
    return {nullptr, "no object named " + ScriptText::quoted(name)};
}

}  // namespace ss

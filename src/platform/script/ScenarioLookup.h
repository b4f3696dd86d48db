#pragma once

#include "platform/script/ScenarioHost.h"

#include <memory>
#include <string>
#include <string_view>

namespace ss {

// Finds the object a command names and, when there is none, says what was found instead, so every
// command reports a missing object the same way.
class ScenarioLookup {
public:
    struct Result {
        std::unique_ptr<ScenarioObject> object;
        std::string absence;  // when `object` is null: "no object named …" or "… is inactive"

        explicit operator bool() const { return object != nullptr; }
    };

    explicit ScenarioLookup(ScenarioHost& host) : host_(host) {}

    // The first active object with that name.
    Result active(std::string_view name) const;
    // The same, preferring one that a press would reach (the commands that press).
    Result forPointer(std::string_view name) const;
    // The first active one, or else the first inactive one (`print` shows inactive objects too).
    Result anyPreferringActive(std::string_view name) const;

private:
    Result activeBy(std::string_view name, bool forPointer) const;

    ScenarioHost& host_;
};

}  // namespace ss

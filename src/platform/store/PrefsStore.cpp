/*
 * Holds what does not depend on a backend: type names, typed access and the record of failed
 * saves. The typed getters and setters go through the virtual `find` and `set`, so a backend
 * supplies only those two for them. Backends report each outcome through `recordSave`, which feeds
 * the state that callers read.
 */
#include "platform/store/PrefsStore.h"

#include <array>
#include <cmath>

namespace ss {

namespace {

// Must stay in the order of `PrefsType`: the two lookups below convert between index and
// enumerator by a plain cast.
constexpr std::array<std::string_view, 3> typeNames{"int", "float", "string"};

template <typename T>
T valueOr(const std::optional<PrefsValue>& found, T def) {
    if (found) {
        // Types are matched exactly, without conversion: an int 5 read through `getFloat` gives
        // the default, not 5.0.
        if (const T* value = std::get_if<T>(&*found)) return *value;
    }
    return def;
}

}  // namespace

PrefsType prefsTypeOf(const PrefsValue& value) { return static_cast<PrefsType>(value.index()); }

std::string_view prefsTypeName(PrefsType type) { return typeNames.at(static_cast<std::size_t>(type)); }

std::optional<PrefsType> parsePrefsTypeName(std::string_view name) {
    for (std::size_t i = 0; i < typeNames.size(); ++i) {
        if (typeNames[i] == name) return static_cast<PrefsType>(i);
    }
    return std::nullopt;
}

std::string_view saveProblemText(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None: return "";
        case SaveProblem::DiskFull: return "the disk is full";
        case SaveProblem::ReadOnly: return "the profile is read-only";
        case SaveProblem::Locked: return "another copy of the game is using the profile";
        case SaveProblem::Failed: break;
    }
    return "the disk reported an error";
}

int PrefsStore::getInt(std::string_view key, int def) { return valueOr<std::int32_t>(find(key), def); }

float PrefsStore::getFloat(std::string_view key, float def) { return valueOr<float>(find(key), def); }

std::string PrefsStore::getString(std::string_view key, std::string_view def) {
    return valueOr<std::string>(find(key), std::string(def));
}

bool PrefsStore::setInt(std::string_view key, int value) { return set(key, PrefsValue{std::int32_t{value}}); }

bool PrefsStore::setFloat(std::string_view key, float value) { return set(key, PrefsValue{value}); }

bool PrefsStore::setString(std::string_view key, std::string_view value) {
    return set(key, PrefsValue{std::string(value)});
}

void PrefsStore::recordSave(SaveProblem problem) {
    saveProblem_ = problem;
    // A success clears the problem but not the count: two failures and then a success leave None
    // and 2.
    if (problem != SaveProblem::None) ++failedSaves_;
}

bool PrefsStore::isStorable(const PrefsValue& value) {
    const float* number = std::get_if<float>(&value);
    // Only NaN is refused; infinities pass, as do all ints and strings.
    return number == nullptr || !std::isnan(*number);
}

}  // namespace ss

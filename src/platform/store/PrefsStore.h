#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ss {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored ints are 32-bit");

// The three kinds of value the progress store keeps. The order matches PrefsValue's alternatives.
enum class PrefsType { Int, Float, String };

using PrefsValue = std::variant<std::int32_t, float, std::string>;

PrefsType prefsTypeOf(const PrefsValue& value);

// "int", "float" or "string": the names the store file and the command line use.
std::string_view prefsTypeName(PrefsType type);
std::optional<PrefsType> parsePrefsTypeName(std::string_view name);

struct PrefsEntry {
    std::string key;
    PrefsValue value;

    PrefsType type() const { return prefsTypeOf(value); }
    bool operator==(const PrefsEntry&) const = default;
};

// Everything the game remembers between runs: a map from exact text keys to one int, float or
// string each. A read that finds no value of the asked type (absent, or stored with another type)
// returns the caller's default. A write returns false when it could not be kept (the store logs
// why); the game carries on either way. A write that returned true survives the process.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    int getInt(std::string_view key, int def = 0);
    float getFloat(std::string_view key, float def);
    std::string getString(std::string_view key, std::string_view def = "");

    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // Replaces any earlier value of the key, whatever its type. A NaN float is refused: no key
    // holds one, and keeping it would poison every later comparison (a best time never beaten).
    virtual bool set(std::string_view key, PrefsValue value) = 0;
    virtual std::optional<PrefsValue> find(std::string_view key) = 0;
    virtual bool deleteAll() = 0;
    // Every stored key with its value, sorted by key (byte order).
    virtual std::vector<PrefsEntry> entries() = 0;

protected:
    static bool isStorable(const PrefsValue& value);
};

}  // namespace ss

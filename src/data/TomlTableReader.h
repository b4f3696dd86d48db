#pragma once

#include <toml++/toml.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Reads the fields of one table of the content file with strict types. Every fault raises a
// ContentError naming the file, the line and "Table.field"; a missing field points at the
// table's own line. It remembers which fields were read so that a misspelt one is reported
// instead of silently ignored.
class TomlTableReader {
public:
    // Fails when the document has no table of that name.
    TomlTableReader(const toml::table& document, std::string tableName, std::string file);

    std::int32_t integer(std::string_view key);
    float number(std::string_view key);      // an integer or a floating-point value
    std::string text(std::string_view key);  // non-blank, without control characters
    std::optional<std::string> optionalText(std::string_view key);
    // Whether the table has the field at all (for optional ones; it still has to be read).
    bool holds(std::string_view key) const { return find(key) != nullptr; }

    std::vector<std::int32_t> integers(std::string_view key);
    std::vector<float> numbers(std::string_view key);
    std::vector<bool> booleans(std::string_view key);
    std::vector<std::string> texts(std::string_view key);

    // Faults found by the caller's own checks, at the field's line or at one entry's line.
    [[noreturn]] void fail(std::string_view key, const std::string& problem) const;
    [[noreturn]] void failEntry(std::string_view key, std::size_t index, const std::string& problem) const;

    // Fails on the first field, in file order, that none of the reads above asked for.
    void rejectUnknownKeys() const;

    // The key of `table` that comes first in the file among those `isUnknown` picks, or null.
    static const toml::key* firstInFileOrder(const toml::table& table,
                                             const std::function<bool(std::string_view)>& isUnknown);

private:
    // Turns one node into a value, or leaves a problem that reads after "field: " or "entry n ".
    template <typename T>
    using Converter = std::function<std::optional<T>(const toml::node&, std::string& problem)>;

    template <typename T>
    T readValue(std::string_view key, const Converter<T>& convert);
    template <typename T>
    std::vector<T> readArray(std::string_view key, const Converter<T>& convert);

    const toml::node& require(std::string_view key);
    const toml::node* find(std::string_view key) const;
    [[noreturn]] void failAt(int line, std::string_view key, const std::string& problem) const;

    const toml::table* table_ = nullptr;
    std::string tableName_;
    std::string file_;
    std::set<std::string, std::less<>> readKeys_;
};

}  // namespace ss

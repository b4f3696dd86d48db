/*
 * Turns the fields of one TOML table into checked C++ values and reports every fault as a
 * ContentError with file, line and field. A typed read goes through readValue or readArray, which
 * fetch the node with require and pass it to a converter. Converters never throw: they return an
 * empty optional and leave a problem text, to which failAt adds the place. require also records
 * each key it is asked for, and rejectUnknownKeys compares the table against that record, so it
 * has to run after all the reads.
 */
#include "data/TomlTableReader.h"

#include "data/ContentError.h"
#include "platform/core/MessageText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ss {
namespace {

int lineOf(const toml::source_region& region) { return static_cast<int>(region.begin.line); }

std::string_view typeName(toml::node_type type) {
    switch (type) {
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "an array";
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a floating-point number";
        case toml::node_type::boolean: return "a boolean";
        case toml::node_type::date: return "a date";
        case toml::node_type::time: return "a time";
        case toml::node_type::date_time: return "a date-time";
        case toml::node_type::none: break;
    }
    return "nothing";
}

// Worded to follow a field name or "entry n": a string where an integer belongs gives "must be an
// integer, not a string".
std::string wrongType(std::string_view expected, const toml::node& node) {
    return fmt::format("must be {}, not {}", expected, typeName(node.type()));
}

// Accepts TOML integers only, so 3.0 is refused even though it is whole. The range is tested on
// the 64-bit value because the cast would otherwise turn 2147483648 into a negative number.
std::optional<std::int32_t> toInt32(const toml::node& node, std::string& problem) {
    const auto* value = node.as_integer();
    if (value == nullptr) {
        problem = wrongType("an integer", node);
        return std::nullopt;
    }
    const std::int64_t raw = value->get();
    if (raw < std::numeric_limits<std::int32_t>::min() || raw > std::numeric_limits<std::int32_t>::max()) {
        problem = fmt::format("is {}, outside the 32-bit integer range", raw);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(raw);
}

// Takes integers as well, so a file may say 5 for 5.0. Integers beyond 24 bits may be rounded:
// 16777217 is stored as 16777216.
std::optional<float> toFloat(const toml::node& node, std::string& problem) {
    double raw = 0.0;
    if (const auto* integer = node.as_integer()) {
        raw = static_cast<double>(integer->get());
    } else if (const auto* floating = node.as_floating_point()) {
        raw = floating->get();
    } else {
        problem = wrongType("a number", node);
        return std::nullopt;
    }
    // TOML can spell inf and nan, and a double such as 1e39 has no finite float, so both are
    // stopped before the narrowing cast.
    if (!std::isfinite(raw) || std::fabs(raw) > std::numeric_limits<float>::max()) {
        problem = fmt::format("is {}, must be a finite 32-bit number", raw);
        return std::nullopt;
    }
    return static_cast<float>(raw);
}

std::optional<bool> toBool(const toml::node& node, std::string& problem) {
    if (const auto* value = node.as_boolean()) return value->get();
    problem = wrongType("a boolean (true or false)", node);
    return std::nullopt;
}

bool isControlCharacter(char c) {
    // Where char is signed, the bytes of a multi-byte UTF-8 letter are negative and would pass as
    // below 0x20; the unsigned cast keeps accented text legal.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::optional<std::string> toText(const toml::node& node, std::string& problem) {
    const auto* value = node.as_string();
    if (value == nullptr) {
        problem = wrongType("a string", node);
        return std::nullopt;
    }
    const std::string& text = value->get();
    // all_of is true for an empty range, so "" fails here together with "   ". A lone tab is not a
    // space and falls to the control character test.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) {
        problem = "must not be empty";
        return std::nullopt;
    }
    if (std::any_of(text.begin(), text.end(), isControlCharacter)) {
        problem = "must not contain control characters (tabs, line breaks)";
        return std::nullopt;
    }
    return text;
}

}  // namespace

// The reader keeps a pointer into `document` and copies nothing from it, so the document must
// outlive the reader.
TomlTableReader::TomlTableReader(const toml::table& document, std::string tableName, std::string file)
    : tableName_(std::move(tableName)), file_(std::move(file)) {
    const toml::node* node = document.get(tableName_);
    // A missing table is reported at the end of the file, where the search for it ended.
    if (node == nullptr)
        throw ContentError(file_, static_cast<int>(document.source().end.line), tableName_, "table missing");
    table_ = node->as_table();
    if (table_ == nullptr) {
        throw ContentError(file_, lineOf(node->source()), tableName_, wrongType("a table", *node));
    }
}

// Both read templates are defined here and instantiated by the typed reads below. T is spelt out
// in those calls because it can't be deduced from a plain function passed as a std::function.
template <typename T>
T TomlTableReader::readValue(std::string_view key, const Converter<T>& convert) {
    const toml::node& node = require(key);
    std::string problem;
    if (std::optional<T> value = convert(node, problem)) return std::move(*value);
    failAt(lineOf(node.source()), key, problem);
}

template <typename T>
std::vector<T> TomlTableReader::readArray(std::string_view key, const Converter<T>& convert) {
    const toml::node& node = require(key);
    const toml::array* array = node.as_array();
    if (array == nullptr) failAt(lineOf(node.source()), key, wrongType("an array", node));
    std::vector<T> values;
    values.reserve(array->size());
    for (std::size_t index = 0; index < array->size(); ++index) {
        const toml::node& entry = *array->get(index);
        std::string problem;
        std::optional<T> value = convert(entry, problem);
        // Entries count from 0, and the line is the entry's own, which matters for arrays spread
        // over several lines. The first bad entry ends the read, so no partial list is returned.
        if (!value) failAt(lineOf(entry.source()), key, fmt::format("entry {} {}", index, problem));
        values.push_back(std::move(*value));
    }
    return values;
}

std::int32_t TomlTableReader::integer(std::string_view key) { return readValue<std::int32_t>(key, toInt32); }
float TomlTableReader::number(std::string_view key) { return readValue<float>(key, toFloat); }
std::string TomlTableReader::text(std::string_view key) { return readValue<std::string>(key, toText); }

std::optional<std::string> TomlTableReader::optionalText(std::string_view key) {
    // find leaves no record of the key. That is harmless for an absent field, since the
    // unknown-key check walks only keys the table holds; a present one is recorded by text.
    if (find(key) == nullptr) return std::nullopt;
    return text(key);
}

std::vector<std::int32_t> TomlTableReader::integers(std::string_view key) {
    return readArray<std::int32_t>(key, toInt32);
}
std::vector<float> TomlTableReader::numbers(std::string_view key) { return readArray<float>(key, toFloat); }
std::vector<bool> TomlTableReader::booleans(std::string_view key) { return readArray<bool>(key, toBool); }
std::vector<std::string> TomlTableReader::texts(std::string_view key) { return readArray<std::string>(key, toText); }

const toml::node* TomlTableReader::find(std::string_view key) const { return table_->get(key); }

const toml::node& TomlTableReader::require(std::string_view key) {
    readKeys_.emplace(key);
    const toml::node* node = find(key);
    if (node == nullptr) failAt(lineOf(table_->source()), key, "missing");
    return *node;
}

// Falls back to the table's line when the field is absent, so a caller can also complain about an
// optional field that was left out.
void TomlTableReader::fail(std::string_view key, const std::string& problem) const {
    const toml::node* node = find(key);
    failAt(lineOf(node != nullptr ? node->source() : table_->source()), key, problem);
}

void TomlTableReader::failEntry(std::string_view key, std::size_t index, const std::string& problem) const {
    const toml::node* node = find(key);
    const toml::array* array = node != nullptr ? node->as_array() : nullptr;
    // fail never returns, so the line below is reached only with a real array and an index inside
    // it.
    if (array == nullptr || index >= array->size()) fail(key, fmt::format("entry {} {}", index, problem));
    failAt(lineOf(array->get(index)->source()), key, fmt::format("entry {} {}", index, problem));
}

// A field that was only probed with holds still counts as unknown, because holds doesn't record
// it.
void TomlTableReader::rejectUnknownKeys() const {
    const toml::key* unknown =
        firstInFileOrder(*table_, [this](std::string_view key) { return readKeys_.count(key) == 0; });
    if (unknown != nullptr) failAt(lineOf(unknown->source()), unknown->str(), "unknown field");
}

const toml::key* TomlTableReader::firstInFileOrder(const toml::table& table,
                                                   const std::function<bool(std::string_view)>& isUnknown) {
    // A table iterates in key order, not in file order.
    const toml::key* first = nullptr;
    for (auto&& [key, node] : table) {
        if (!isUnknown(key.str())) continue;
        if (first == nullptr || key.source().begin < first->source().begin) first = &key;
    }
    return first;
}

void TomlTableReader::failAt(int line, std::string_view key, const std::string& problem) const {
    throw ContentError(file_, line, fmt::format("{}.{}", tableName_, MessageText::excerpt(key)), problem);
}

}  // namespace ss

/*
 * Turns the words given after `prefs` into a checked request, then reads or changes the saved
 * progress with it. Parsing comes first and works on the words alone: a bad verb, key, type or
 * value throws a UsageError, which becomes one line on `err` and exit code 2 before the store is
 * read or written. A valid request goes to execute, which prints results on `out` and reports a
 * missing key or a failed write on `err` with exit code 1. Both entry points share these two steps
 * and differ only in whether the caller supplies the store or it is opened from a profile
 * directory.
 */
#include "app/PrefsCommand.h"

#include "platform/core/Log.h"
#include "platform/core/MessageText.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/ui/Utf8.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace ss {

namespace {

constexpr int exitDone = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

enum class Verb { List, Get, Set, Erase };

// `arguments` counts the words after the verb and must match exactly; parseRequest relies on it
// when it indexes the words.
struct VerbSpec {
    std::string_view name;
    Verb verb;
    std::size_t arguments;
    std::string_view usage;
};

constexpr std::array<VerbSpec, 4> verbs{{
    {"list", Verb::List, 0, "list"},
    {"get", Verb::Get, 1, "get KEY"},
    {"set", Verb::Set, 3, "set KEY int|float|string VALUE"},
    {"erase", Verb::Erase, 0, "erase"},
}};

// `key` stays empty for list and erase, and `value` has a meaning only for set.
struct Request {
    Verb verb = Verb::List;
    std::string key;
    PrefsValue value;
};

// Marks mistakes in the user's words. parseOrReport catches this type alone, so other exceptions
// pass through to the caller.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// User text in an error message: escaped as the listing writes it, and cut when long.
std::string shown(std::string_view text) { return MessageText::excerpt(MessageText::escaped(text)); }

// `noun` names the type in messages: "a 32-bit int".
template <typename Number>
Number parseNumber(std::string_view text, std::string_view noun) {
    Number number{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and takes neither leading spaces nor a plus sign.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc::result_out_of_range) {
        throw UsageError(fmt::format("value '{}' does not fit in {}", shown(text), noun));
    }
    // The whole text must be used up: "12abc" parses as 12 but stops at the "a", so it is refused.
    if (error != std::errc{} || stop != end) {
        throw UsageError(fmt::format("value '{}' is not {}", shown(text), noun));
    }
    return number;
}

PrefsValue parseValue(PrefsType type, std::string_view text) {
    switch (type) {
        case PrefsType::Int: return parseNumber<std::int32_t>(text, "a 32-bit int");
        case PrefsType::Float: {
            const float number = parseNumber<float>(text, "a float");
            // from_chars accepts "inf" and "nan" as floats, so they have to be turned away here. A
            // number too large for a float, such as 1e50, has already failed in parseNumber.
            if (!std::isfinite(number)) {
                throw UsageError(fmt::format("value '{}' is not a finite float", shown(text)));
            }
            return number;
        }
        case PrefsType::String:
            if (!isValidUtf8(text)) throw UsageError(fmt::format("value '{}' is not valid UTF-8", shown(text)));
            return std::string(text);
    }
    throw UsageError("unknown type");
}

std::string checkedKey(std::string_view key) {
    if (key.empty()) throw UsageError("the key must not be empty");
    if (!isValidUtf8(key)) throw UsageError(fmt::format("key '{}' is not valid UTF-8", shown(key)));
    return std::string(key);
}

const VerbSpec& findVerb(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("missing command: expected list, get, set or erase");
    for (const VerbSpec& spec : verbs) {
        if (spec.name == args[0]) {
            // The verb itself is not counted: `set speed int` has size 3, so 2 arguments against
            // the 3 expected, and is refused.
            if (args.size() - 1 != spec.arguments) {
                throw UsageError(fmt::format("usage: prefs {} (got {} argument{})", spec.usage, args.size() - 1,
                                             args.size() == 2 ? "" : "s"));
            }
            return spec;
        }
    }
    throw UsageError(fmt::format("unknown command '{}': expected list, get, set or erase", shown(args[0])));
}

Request parseRequest(const std::vector<std::string>& args) {
    Request request;
    request.verb = findVerb(args).verb;
    // findVerb has already matched the word count, so args[1] exists for get and set, and args[2]
    // and args[3] for set.
    if (request.verb == Verb::Get || request.verb == Verb::Set) request.key = checkedKey(args[1]);
    if (request.verb == Verb::Set) {
        const std::optional<PrefsType> type = parsePrefsTypeName(args[2]);
        if (!type) throw UsageError(fmt::format("unknown type '{}': expected int, float or string", shown(args[2])));
        request.value = parseValue(*type, args[3]);
    }
    return request;
}

std::string formatValue(const PrefsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                // Shortest text that reads back as the same number, independent of the locale.
                std::array<char, 64> buffer{};
                // to_chars writes no terminating null, so the string is cut at result.ptr. The
                // buffer is ample: a 32-bit int needs at most 11 characters.
                const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
                return std::string(buffer.data(), result.ptr);
            }
        },
        value);
}

int execute(const Request& request, PrefsStore& store, std::ostream& out, std::ostream& err) {
    switch (request.verb) {
        case Verb::List:
            for (const PrefsEntry& entry : store.entries()) {
                out << MessageText::escaped(entry.key) << '\t' << prefsTypeName(entry.type()) << '\t'
                    << MessageText::escaped(formatValue(entry.value)) << '\n';
            }
            return exitDone;
        case Verb::Get:
            if (const std::optional<PrefsValue> value = store.find(request.key)) {
                // Unlike the listing, this prints the value unescaped, so a string comes out
                // exactly as stored, plus a newline.
                out << formatValue(*value) << '\n';
                return exitDone;
            }
            err << "prefs: no key '" << shown(request.key) << "'\n";
            return exitFailed;
        case Verb::Set:
            if (store.set(request.key, request.value)) return exitDone;
            err << "prefs: could not save key '" << shown(request.key) << "'\n";
            return exitFailed;
        case Verb::Erase:
            if (store.deleteAll()) return exitDone;
            err << "prefs: could not erase the saved progress\n";
            return exitFailed;
    }
    // Reached only if `verb` holds none of the enumerators.
    return exitFailed;
}

std::optional<Request> parseOrReport(const std::vector<std::string>& args, std::ostream& err) {
    try {
        return parseRequest(args);
    } catch (const UsageError& error) {
        err << "prefs: " << error.what() << '\n';
        return std::nullopt;
    }
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, PrefsStore& store, std::ostream& out, std::ostream& err) {
    const std::optional<Request> request = parseOrReport(args, err);
    return request ? execute(*request, store, out, err) : exitUsage;
}

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& profileDir, const Log& log,
                    std::ostream& out, std::ostream& err) {
    // Parsed before the store is opened, so a mistyped command exits with the usage code without
    // touching the profile directory.
    const std::optional<Request> request = parseOrReport(args, err);
    if (!request) return exitUsage;
    const std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::open(profileDir, log);
    if (!store) {
        err << "prefs: cannot open the saved progress in '" << MessageText::escaped(profileDir.string()) << "'\n";
        return exitFailed;
    }
    return execute(*request, *store, out, err);
}

}  // namespace ss

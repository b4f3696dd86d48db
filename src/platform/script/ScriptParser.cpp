/*
 * Builds a scenario script from text by cutting it into lines, splitting each into tokens and
 * letting the first token pick a row of kCommands. That row's function reads the remaining
 * arguments in order and returns one command; conditions are handed on to ScriptConditionParser. A
 * ScriptError thrown on one line is stored and the next line is still read, so a result can hold
 * both commands and errors. Reading from a path ends in the same parse, or in a script with a
 * single error when the file cannot be read.
 */
#include "platform/script/ScriptParser.h"

#include "platform/core/InputFile.h"
#include "platform/script/ScriptArguments.h"
#include "platform/script/ScriptConditionParser.h"
#include "platform/script/ScriptLexer.h"
#include "platform/script/ScriptSyntax.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace ss {
namespace {

// What a command function needs for one line. It holds references to parseLine's local arguments
// and to the parser's key check, so it must not outlive that call.
struct LineContext {
    ScriptArguments& arguments;
    int line;
    const ScriptParser::KeyNameCheck& isKnownKey;
};

// The input layer reads a game controller's buttons as keys of this prefix and SDL's button name.
constexpr std::string_view kGamepadKeyPrefix = "gamepad ";

// Reads one key or button word and returns it with the prefix in front: `pad dpup down` gives
// "gamepad dpup". The word is tested for shape before the prefix is added, so a quoted empty
// argument is refused for buttons too. Only the letters A to Z count as capitals.
std::string keyName(LineContext& context, std::string_view prefix = {}, std::string_view argument = "KEY") {
    const ScriptToken& key = context.arguments.next(argument);
    const bool lowerCase = std::none_of(key.text.begin(), key.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (key.text.empty() || !lowerCase) {
        const bool isKey = prefix.empty();
        context.arguments.fail(
            key, fmt::format("{} must be a lower-case {} name as SDL names it ({}), found \"{}\"", argument,
                             isKey ? "key" : "button", isKey ? "escape, space, left, n ..." : "a, b, start, dpup ...",
                             ScriptArguments::shown(key)));
    }
    const std::string name = std::string(prefix) + key.text;
    // An empty std::function tests false, which leaves just the shape test above. The check sees
    // the prefixed name, while the message quotes the word as the script wrote it.
    if (context.isKnownKey && !context.isKnownKey(name)) {
        context.arguments.fail(key, fmt::format("unknown {} name \"{}\"", prefix.empty() ? "key" : "gamepad button",
                                                ScriptArguments::shown(key)));
    }
    return name;
}

std::string buttonName(LineContext& context) { return keyName(context, kGamepadKeyPrefix, "BUTTON"); }

ScriptCommand load(LineContext& c) { return LoadCommand{c.line, c.arguments.text("SCENE")}; }

ScriptCommand wait(LineContext& c) { return WaitCommand{c.line, c.arguments.seconds("SECONDS")}; }

ScriptCommand waitUntil(LineContext& c) {
    WaitUntilCommand command{c.line, ScriptConditionParser::parse(c.arguments)};
    // The condition parser has set the condition's usage by now, so the full form is put back
    // before the optional tail is read. In `wait-until scene Menu within 5` the parser stops after
    // `Menu`; without `within`, limitSeconds keeps its default.
    c.arguments.setUsage("wait-until CONDITION [within SECONDS]");
    if (c.arguments.nextIsKeyword("within")) {
        c.arguments.next("within");
        command.limitSeconds = c.arguments.seconds("SECONDS");
    }
    return command;
}

// The action is a template parameter so that click, press and release each get a plain function of
// the signature the table stores.
template <PointerAction action>
ScriptCommand pointer(LineContext& c) {
    return PointerCommand{c.line, action, c.arguments.text("OBJECT")};
}

ScriptCommand slider(LineContext& c) {
    SliderCommand command{c.line, c.arguments.text("OBJECT")};
    command.value = c.arguments.floatNumber("VALUE");
    return command;
}

ScriptCommand toggle(LineContext& c) {
    ToggleCommand command{c.line, c.arguments.text("OBJECT")};
    command.on = c.arguments.choice("the state", "on", "off");
    return command;
}

ScriptCommand key(LineContext& c) {
    KeyCommand command{c.line, keyName(c)};
    command.down = c.arguments.choice("the direction", "down", "up");
    return command;
}

ScriptCommand tap(LineContext& c) { return TapCommand{c.line, keyName(c)}; }

// A game controller's button is a key of the input layer's: `pad a down` is `key "gamepad a" down`.
ScriptCommand pad(LineContext& c) {
    KeyCommand command{c.line, buttonName(c)};
    command.down = c.arguments.choice("the direction", "down", "up");
    return command;
}

ScriptCommand tapPad(LineContext& c) { return TapCommand{c.line, buttonName(c)}; }

ScriptCommand axis(LineContext& c) {
    AxisCommand command{c.line};
    // choice gives true for its first word, so `Horizontal` must stay first here.
    command.axis = c.arguments.choice("the axis", "Horizontal", "Vertical") ? ScriptAxis::Horizontal
                                                                            : ScriptAxis::Vertical;
    // `free` is tried before the number, as it takes the same place; value then stays as
    // AxisCommand initialises it.
    if (c.arguments.nextIsKeyword("free")) {
        c.arguments.next("free");
        return command;
    }
    command.value = c.arguments.floatWithin("VALUE", -1.0f, 1.0f);
    return command;
}

ScriptCommand autopilot(LineContext& c) {
    return AutopilotCommand{c.line, c.arguments.choice("the state", "on", "off")};
}

ScriptCommand setPref(LineContext& c) {
    SetPrefCommand command{c.line, c.arguments.text("KEY")};
    // The inner call runs first, so the type word is consumed before the value it governs:
    // `set-pref lives int 3` reads `int`, then `3`.
    command.value = c.arguments.prefValue(c.arguments.prefType(), "VALUE");
    return command;
}

ScriptCommand print(LineContext& c) { return PrintCommand{c.line, c.arguments.text("OBJECT")}; }

ScriptCommand printPref(LineContext& c) {
    PrintPrefCommand command{c.line, c.arguments.text("KEY")};
    command.type = c.arguments.prefType();
    return command;
}

ScriptCommand printScene(LineContext& c) { return PrintSceneCommand{c.line}; }

ScriptCommand screenshot(LineContext& c) { return ScreenshotCommand{c.line, c.arguments.text("FILE")}; }

ScriptCommand expect(LineContext& c) { return ExpectCommand{c.line, ScriptConditionParser::parse(c.arguments)}; }

using CommandSyntax = ScriptSyntax<ScriptCommand (*)(LineContext&)>;

constexpr std::array<CommandSyntax, 20> kCommands{{
    {"load", "load SCENE", load},
    {"wait", "wait SECONDS", wait},
    {"wait-until", "wait-until CONDITION [within SECONDS]", waitUntil},
    {"click", "click OBJECT", pointer<PointerAction::Click>},
    {"press", "press OBJECT", pointer<PointerAction::Press>},
    {"release", "release OBJECT", pointer<PointerAction::Release>},
    {"slider", "slider OBJECT VALUE", slider},
    {"toggle", "toggle OBJECT on|off", toggle},
    {"key", "key KEY down|up", key},
    {"tap", "tap KEY", tap},
    {"pad", "pad BUTTON down|up", pad},
    {"tap-pad", "tap-pad BUTTON", tapPad},
    {"axis", "axis Horizontal|Vertical VALUE|free", axis},
    {"autopilot", "autopilot on|off", autopilot},
    {"set-pref", "set-pref KEY int|float|string VALUE", setPref},
    {"print", "print OBJECT", print},
    {"print-pref", "print-pref KEY int|float|string", printPref},
    {"print-scene", "print-scene", printScene},
    {"screenshot", "screenshot FILE", screenshot},
    {"expect", "expect CONDITION", expect},
}};

// Expects at least one token; parse skips lines that have none.
ScriptCommand parseLine(std::vector<ScriptToken> tokens, int line, const ScriptParser::KeyNameCheck& isKnownKey) {
    ScriptArguments arguments(std::move(tokens), line);
    const ScriptToken name = arguments.next("command");
    const CommandSyntax* syntax = CommandSyntax::find(kCommands, name.text);
    // The lines below dereference syntax, so this relies on fail throwing and not returning.
    if (syntax == nullptr) arguments.fail(name, fmt::format("unknown command \"{}\"", ScriptArguments::shown(name)));
    arguments.setUsage(std::string(syntax->usage));
    LineContext context{arguments, line, isKnownKey};
    ScriptCommand command = syntax->parse(context);
    // Comes last because it closes the line: the command's function must have taken all its
    // arguments by then.
    arguments.finish();
    return command;
}

// Lines without their line-end characters; a Windows "\r\n" and a leading byte-order mark are
// tolerated so scripts edited anywhere read the same.
std::vector<std::string_view> splitLines(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    // Each pass takes one line off the front. "a\r\n\nb" gives "a", "" and "b": the empty line is
    // kept because line numbers come from positions in this list. Both min calls cover a last line
    // without '\n', and a final '\n' adds no extra line. The views point into the caller's text,
    // which must stay alive while they are used.
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

}  // namespace

ScriptParser::ScriptParser(KeyNameCheck isKnownKey) : isKnownKey_(std::move(isKnownKey)) {}

ScenarioScript ScriptParser::parse(std::string_view text, std::string file) const {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
    const std::vector<std::string_view> lines = splitLines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int line = static_cast<int>(index) + 1;
        // The try sits inside the loop so that one malformed line costs only its own command and a
        // single run reports the errors of all lines.
        try {
            std::vector<ScriptToken> tokens = ScriptLexer::tokenize(lines[index], line);
            if (!tokens.empty()) commands.push_back(parseLine(std::move(tokens), line, isKnownKey_));
        } catch (ScriptError& error) {
            // The lexer and parseLine know just the line number, so the file name is filled in
            // here. It is copied, as later errors and the returned script need it too.
            error.setFile(file);
            errors.push_back(std::move(error));
        }
    }
    return ScenarioScript(std::move(file), std::move(commands), std::move(errors));
}

ScenarioScript ScriptParser::parseFile(const std::filesystem::path& path) const {
    InputFile::Result read = InputFile::read(path);
    if (read.failure == InputFile::Failure::None) return parse(read.text, path.string());
    // A missing file or a folder needs no more words; a FIFO or a huge file says which it is.
    std::string message = "cannot read the script file";
    if (read.failure == InputFile::Failure::Unfit) message += ": " + read.problem;
    return ScenarioScript(path.string(), {}, {ScriptError(path.string(), 0, std::move(message))});
}

}  // namespace ss

/*
 * Turns the words after `expect` or `wait-until` into one condition value. The first word picks a
 * row of kConditions, whose usage text is handed to the arguments and whose function then takes
 * the words it needs, left to right. These functions share no state but the ScriptArguments they
 * read from, so the order of their reads is the grammar.
 */
#include "platform/script/ScriptConditionParser.h"

#include "platform/script/ScriptPattern.h"
#include "platform/script/ScriptSyntax.h"

#include <fmt/format.h>

#include <array>

namespace ss {
namespace {

ScriptCondition scene(ScriptArguments& arguments) { return SceneCondition{arguments.text("NAME")}; }

ScriptCondition active(ScriptArguments& arguments) {
    ActiveCondition condition;
    condition.object = arguments.text("OBJECT");
    condition.active = arguments.choice("the state", "yes", "no");
    return condition;
}

ScriptCondition text(ScriptArguments& arguments) {
    TextCondition condition;
    condition.object = arguments.text("OBJECT");
    condition.text = arguments.text("TEXT");
    return condition;
}

ScriptCondition textMatch(ScriptArguments& arguments) {
    TextMatchCondition condition;
    condition.object = arguments.text("OBJECT");
    const ScriptToken& pattern = arguments.next("REGEX");
    condition.pattern = pattern.text;
    // The bounds are tested before compiling, since std::regex compiles nested groups by recursion
    // and a pattern nested too deeply could exhaust the stack before anything is thrown.
    if (const std::string problem = ScriptPattern::problemWith(pattern.text); !problem.empty()) {
        arguments.fail(pattern, fmt::format("REGEX \"{}\" {}", ScriptArguments::shown(pattern), problem));
    }
    try {
        condition.regex = ScriptPattern::compile(condition.pattern);
    } catch (const std::regex_error& error) {
        arguments.fail(pattern, fmt::format("REGEX \"{}\" is not a valid regular expression: {}",
                                            ScriptArguments::shown(pattern), error.what()));
    }
    return condition;
}

template <typename Condition>
ScriptCondition comparison(ScriptArguments& arguments) {
    Condition condition;
    condition.object = arguments.text("OBJECT");
    condition.op = arguments.compareOp();
    condition.value = arguments.number("VALUE");
    return condition;
}

ScriptCondition pref(ScriptArguments& arguments) {
    const std::string key = arguments.text("KEY");
    // `absent` stands where the type would, so it is looked for before prefType reads that word:
    // `pref lives absent` ends here, `pref lives int 3` goes on.
    if (arguments.nextIsKeyword("absent")) {
        arguments.next("absent");
        return PrefAbsentCondition{key};
    }
    PrefCondition condition;
    condition.key = key;
    const ScriptPrefType type = arguments.prefType();
    // The operator may be left out; op then keeps the default PrefCondition gives it.
    if (arguments.nextIsOperator(1)) {
        condition.op = arguments.compareOp();
        if (type == ScriptPrefType::String && !ScriptComparison::isEquality(condition.op)) {
            arguments.failLine("a string pref compares only with == or !=");
        }
    }
    condition.value = arguments.prefValue(type, "VALUE");
    return condition;
}

using ConditionSyntax = ScriptSyntax<ScriptCondition (*)(ScriptArguments&)>;

ScriptCondition focus(ScriptArguments& arguments) { return FocusCondition{arguments.text("OBJECT")}; }

// The names are repeated by hand in kNames, so a new row needs its name added there too.
constexpr std::array<ConditionSyntax, 8> kConditions{{
    {"scene", "scene NAME", scene},
    {"active", "active OBJECT yes|no", active},
    {"text", "text OBJECT TEXT", text},
    {"text~", "text~ OBJECT REGEX", textMatch},
    {"number", "number OBJECT OP VALUE", comparison<NumberCondition>},
    {"value", "value OBJECT OP VALUE", comparison<ValueCondition>},
    {"pref", "pref KEY int|float|string [OP] VALUE, or pref KEY absent", pref},
    {"focus", "focus OBJECT|none", focus},
}};

}  // namespace

ScriptCondition ScriptConditionParser::parse(ScriptArguments& arguments) {
    if (arguments.remaining() == 0) arguments.failLine(fmt::format("missing CONDITION: one of {}", kNames));
    const ScriptToken& name = arguments.next("CONDITION");
    const ConditionSyntax* syntax = ConditionSyntax::find(kConditions, name.text);
    if (syntax == nullptr) {
        // No row matched, so there is no condition usage to set, and the one parseLine set for the
        // command is cleared.
        arguments.setUsage({});
        arguments.fail(
            name, fmt::format("unknown condition \"{}\": expected one of {}", ScriptArguments::shown(name), kNames));
    }
    // Replaces the usage parseLine set for the whole command; waitUntil puts its own back
    // afterwards.
    arguments.setUsage(std::string(syntax->usage));
    return syntax->parse(arguments);
}

}  // namespace ss

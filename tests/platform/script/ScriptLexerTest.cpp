/*
 * Checks how one script line is split into tokens, each with its text, its column and whether it
 * was quoted, and how errors are placed and formatted. Good lines are compared with a whole token
 * list, bad ones must throw a ScriptError with the given line and column. ScriptError's own
 * formatting is tested last, without the lexer.
 */
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptLexer.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

ScriptToken bare(std::string text, int column) { return {std::move(text), column, false}; }
// The column is that of the opening quote, not of the first character inside it.
ScriptToken quoted(std::string text, int column) { return {std::move(text), column, true}; }

struct TokenCase {
    std::string line;
    std::vector<ScriptToken> tokens;
};

class ScriptLexerTokens : public testing::TestWithParam<TokenCase> {};

// Token equality covers column and quoting too, not just the text.
TEST_P(ScriptLexerTokens, SplitsLineIntoArguments) {
    EXPECT_EQ(ScriptLexer::tokenize(GetParam().line, 1), GetParam().tokens) << GetParam().line;
}

// A tab counts as one column, so Play in "\tclick  \t Play\t" is at 11. A # opens a comment only
// at the start of a line, and "" still yields a token.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLexerTokens,
    testing::Values(TokenCase{"", {}}, TokenCase{" \t ", {}}, TokenCase{"# a comment \"unterminated", {}},
                    TokenCase{"  \t# indented comment", {}}, TokenCase{"wait 1", {bare("wait", 1), bare("1", 6)}},
                    TokenCase{"\tclick  \t Play\t", {bare("click", 2), bare("Play", 11)}},
                    TokenCase{"text Label #1", {bare("text", 1), bare("Label", 6), bare("#1", 12)}},
                    TokenCase{"click \"Nitro Button\"", {bare("click", 1), quoted("Nitro Button", 7)}},
                    TokenCase{"text L \"\"", {bare("text", 1), bare("L", 6), quoted("", 8)}},
                    TokenCase{R"(text L "a\nb \"c\" d\\e")",
                              {bare("text", 1), bare("L", 6), quoted("a\nb \"c\" d\\e", 8)}},
                    // Outside quotes a backslash is literal, so patterns need no doubling.
                    TokenCase{R"(text~ L \d+)", {bare("text~", 1), bare("L", 7), bare(R"(\d+)", 9)}},
                    // Columns count characters, not bytes: "€" is three bytes.
                    TokenCase{"text € \"x y\"", {bare("text", 1), bare("€", 6), quoted("x y", 8)}}));

struct LexErrorCase {
    std::string line;
    int column;
    // Part of the message is enough.
    std::string message;
};

class ScriptLexerErrors : public testing::TestWithParam<LexErrorCase> {};

TEST_P(ScriptLexerErrors, ReportsLineAndColumn) {
    try {
        // The line number is handed in and must come back unchanged in the error.
        ScriptLexer::tokenize(GetParam().line, 7);
        FAIL() << "no error for " << GetParam().line;
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 7);
        EXPECT_EQ(error.column(), GetParam().column) << error.message();
        EXPECT_NE(error.message().find(GetParam().message), std::string::npos) << error.message();
    }
}

// An unterminated quote is reported where it opens, a bad escape at its backslash: 10 in click
// "Pl\ay".
INSTANTIATE_TEST_SUITE_P(Lines, ScriptLexerErrors,
                         testing::Values(LexErrorCase{"click \"Play", 7, "unterminated quote"},
                                         LexErrorCase{R"(click "Play\")", 7, "unterminated quote"},
                                         LexErrorCase{R"(click "Pl\ay")", 10, R"(unknown escape \a)"},
                                         LexErrorCase{R"(click "Pl\tay")", 10, R"(unknown escape \t)"},
                                         LexErrorCase{"click Pl\"ay\"", 9, "a quote may only start an argument"},
                                         LexErrorCase{"click \"Pl\"ay", 11, "a closing quote must end the argument"}));

TEST(ScriptErrorTest, FormatsFileLineAndColumn) {
    EXPECT_EQ(ScriptError("a.script", 3, "unknown command \"x\"").formatted(), "a.script:3: unknown command \"x\"");
    EXPECT_EQ(ScriptError("a.script", 3, "unterminated quote", 9).formatted(),
              "a.script:3: column 9: unterminated quote");
    EXPECT_EQ(ScriptError("a.script", 0, "cannot read the script file").formatted(),
              "a.script: cannot read the script file");
}

}  // namespace
}  // namespace ss

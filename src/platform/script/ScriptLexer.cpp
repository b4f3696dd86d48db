/*
 * Splits a script line into tokens with a single forward pass of a cursor. The tokenizer skips
 * blanks, then picks the quoted or bare reader by the first character, and each reader leaves the
 * cursor just past its argument. Malformed input throws at once with the line number and a
 * character column, so no partial token list is returned.
 */
#include "platform/script/ScriptLexer.h"

#include "platform/script/ScriptError.h"

#include <fmt/format.h>

namespace ss {
namespace {

// Walks one line byte by byte and knows the character column of its position, so messages point
// at the right place even after multi-byte UTF-8 characters.
class Cursor {
public:
    Cursor(std::string_view line, int lineNumber) : line_(line), lineNumber_(lineNumber) {}

    bool atEnd() const { return index_ >= line_.size(); }
    char peek() const { return line_[index_]; }
    void advance() { ++index_; }

    // Counts the bytes before the position that are not UTF-8 continuation bytes (10xxxxxx), then
    // adds one. In `é x` the x is at byte index 3, but é takes two bytes and counts once, so the
    // column is 3.
    int column() const {
        int characters = 0;
        for (std::size_t i = 0; i < index_; ++i) {
            if ((static_cast<unsigned char>(line_[i]) & 0xC0) != 0x80) ++characters;
        }
        return characters + 1;
    }

    void skipBlanks() {
        while (!atEnd() && ScriptLexer::isBlank(peek())) advance();
    }

    // The file name is left empty because only the line is known here; a caller can fill it in
    // with setFile.
    [[noreturn]] void fail(int column, const std::string& message) const {
        throw ScriptError({}, lineNumber_, message, column);
    }

private:
    std::string_view line_;
    int lineNumber_;
    std::size_t index_ = 0;
};

ScriptToken readBare(Cursor& cursor) {
    ScriptToken token{{}, cursor.column(), false};
    while (!cursor.atEnd() && !ScriptLexer::isBlank(cursor.peek())) {
        // For `ab"c"` this stops at column 3, the quote itself.
        if (cursor.peek() == '"') {
            cursor.fail(cursor.column(), "a quote may only start an argument; put the whole argument in quotes");
        }
        token.text += cursor.peek();
        cursor.advance();
    }
    return token;
}

// Leaves the cursor on the escape letter, which the caller's advance then consumes. Errors point
// at the backslash, not at the letter after it.
char unescape(Cursor& cursor, int backslashColumn) {
    if (cursor.atEnd()) cursor.fail(backslashColumn, "unterminated quote: the line ends after a backslash");
    switch (cursor.peek()) {
        case 'n': return '\n';
        case '"': return '"';
        case '\\': return '\\';
        default:
            cursor.fail(backslashColumn,
                        fmt::format("unknown escape \\{} in a quoted argument (only \\n, \\\" and \\\\ are known)",
                                    cursor.peek()));
    }
}

// An empty pair of quotes gives a token with empty text, so an empty argument can be written.
ScriptToken readQuoted(Cursor& cursor) {
    ScriptToken token{{}, cursor.column(), true};
    cursor.advance();  // opening quote
    while (true) {
        // Reports the column of the opening quote, since the end of the line would not show which
        // argument was left open.
        if (cursor.atEnd()) cursor.fail(token.column, "unterminated quote: the closing \" is missing");
        const char c = cursor.peek();
        if (c == '"') break;
        if (c == '\\') {
            const int backslashColumn = cursor.column();
            cursor.advance();
            token.text += unescape(cursor, backslashColumn);
        } else {
            token.text += c;
        }
        cursor.advance();
    }
    cursor.advance();  // closing quote
    // For `"ab"c` this fails at column 5, where the c touches the closing quote.
    if (!cursor.atEnd() && !ScriptLexer::isBlank(cursor.peek())) {
        cursor.fail(cursor.column(), "a closing quote must end the argument; put a blank after it");
    }
    return token;
}

}  // namespace

std::vector<ScriptToken> ScriptLexer::tokenize(std::string_view line, int lineNumber) {
    Cursor cursor(line, lineNumber);
    std::vector<ScriptToken> tokens;
    cursor.skipBlanks();
    // Only a # at the start of the line makes a comment; in `click #a` the second argument is the
    // text #a.
    if (cursor.atEnd() || cursor.peek() == '#') return tokens;
    // Blanks are skipped after each token, so trailing blanks end the loop without adding an empty
    // token.
    while (!cursor.atEnd()) {
        tokens.push_back(cursor.peek() == '"' ? readQuoted(cursor) : readBare(cursor));
        cursor.skipBlanks();
    }
    return tokens;
}

}  // namespace ss

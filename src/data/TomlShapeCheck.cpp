#include "data/TomlShapeCheck.h"

#include "data/ContentError.h"

#include <fmt/format.h>

namespace ss {
namespace {

// Walks the text outside strings and comments, keeping the line, the bracket depth and the dots
// of the current key (the dots since the last structural character).
class ShapeScanner {
public:
    ShapeScanner(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    void run() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"' || c == '\'') {
                skipString(c);
            } else if (c == '#') {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else {
                structural(c);
                ++at_;
            }
        }
    }

private:
    void structural(char c) {
        switch (c) {
            case '\n': ++line_; [[fallthrough]];
            case '=':
            case ',': dots_ = 0; break;
            case '[':
            case '{': enter(); break;
            case ']':
            case '}':
                if (depth_ > 0) --depth_;
                dots_ = 0;
                break;
            case '.':
                if (++dots_ + 1 > TomlShapeCheck::kMaxKeyParts) {
                    fail(fmt::format("a dotted key has more than {} parts", TomlShapeCheck::kMaxKeyParts));
                }
                break;
            default: break;
        }
    }

    void enter() {
        dots_ = 0;
        if (++depth_ > TomlShapeCheck::kMaxNesting) {
            fail(fmt::format("arrays, inline tables and table headers nest deeper than {} levels",
                             TomlShapeCheck::kMaxNesting));
        }
    }

    // From an opening quote to past the closing one. A one-line string also ends at a line break
    // (the parser reports it); in a basic string the character after a backslash is skipped.
    void skipString(char quote) {
        const std::string_view triple = quote == '"' ? std::string_view("\"\"\"") : std::string_view("'''");
        const bool multiLine = text_.substr(at_, 3) == triple;
        at_ += multiLine ? 3 : 1;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (multiLine ? text_.substr(at_, 3) == triple : c == quote) {
                at_ += multiLine ? 3 : 1;
                // `"""a""""` ends in a quote: up to two more belong to the string.
                for (int extra = 0; multiLine && extra < 2 && at_ < text_.size() && text_[at_] == quote; ++extra) ++at_;
                return;
            }
            if (!multiLine && c == '\n') return;
            if (c == '\n') ++line_;
            if (c == '\\' && quote == '"' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n') ++at_;
            ++at_;
        }
    }

    [[noreturn]] void fail(const std::string& problem) const { throw ContentError(file_, line_, "", problem); }

    std::string_view text_;
    const std::string& file_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::size_t depth_ = 0;
    std::size_t dots_ = 0;
};

}  // namespace

void TomlShapeCheck::require(std::string_view text, const std::string& file) { ShapeScanner(text, file).run(); }

}  // namespace ss

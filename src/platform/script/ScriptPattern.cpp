#include "platform/script/ScriptPattern.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace ss {
namespace {

#if defined(__GLIBCXX__)
// libstdc++'s extension: the breadth-first matcher, which never backtracks.
constexpr std::regex::flag_type kSyntax = std::regex::ECMAScript | std::regex_constants::__polynomial;
#else
constexpr std::regex::flag_type kSyntax = std::regex::ECMAScript;
#endif

// The size of a pattern with its repeats spelled out, counted the way the pattern reads: a group
// adds its contents, `{n,m}` repeats the piece before it max(n, m) times. An estimate that errs
// high: every character counts at least once.
class PatternSizer {
public:
    explicit PatternSizer(std::string_view pattern) : pattern_(pattern) {}

    std::string problem() {
        groups_.push_back({});
        while (at_ < pattern_.size() && problem_.empty()) step();
        if (problem_.empty() && total() > ScriptPattern::kMaxStates) tooLarge();
        return problem_;
    }

private:
    struct Group {
        std::size_t size = 0;
        std::size_t lastPiece = 0;  // the size of the piece a quantifier would repeat
    };

    std::size_t total() const { return groups_.front().size; }

    void step() {
        const char c = pattern_[at_];
        if (c == '\\') {
            at_ += 2;
            piece(1);
        } else if (c == '[') {
            skipClass();
            piece(1);
        } else if (c == '(') {
            ++at_;
            if (groups_.size() > ScriptPattern::kMaxNesting) {
                problem_ = fmt::format("nests groups deeper than {}", ScriptPattern::kMaxNesting);
                return;
            }
            groups_.push_back({});
        } else if (c == ')' && groups_.size() > 1) {
            ++at_;
            const std::size_t inside = groups_.back().size + 2;
            groups_.pop_back();
            piece(inside);
        } else if (c == '{') {
            repeat();
        } else {
            ++at_;
            piece(1);
        }
    }

    void piece(std::size_t size) {
        Group& group = groups_.back();
        group.size += size;
        group.lastPiece = size;
        if (group.size > ScriptPattern::kMaxStates) tooLarge();
    }

    // `[...]` up to the first `]` that is not escaped: the earliest end any reading gives it, so
    // that no group inside a class goes uncounted.
    void skipClass() {
        ++at_;
        while (at_ < pattern_.size() && pattern_[at_] != ']') at_ += pattern_[at_] == '\\' ? 2 : 1;
        ++at_;
    }

    // `{n}`, `{n,}` or `{n,m}` after a piece; anything else is a plain character.
    void repeat() {
        const std::size_t close = pattern_.find('}', at_);
        const std::string_view counts = pattern_.substr(at_ + 1, close == std::string_view::npos ? 0 : close - at_ - 1);
        std::size_t largest = 0;
        std::size_t current = 0;
        for (const char c : counts) {
            if (c >= '0' && c <= '9') {
                current = std::min<std::size_t>(current * 10 + static_cast<std::size_t>(c - '0'),
                                                ScriptPattern::kMaxStates + 1);
            } else {
                current = 0;
            }
            largest = std::max(largest, current);
        }
        at_ = close == std::string_view::npos ? pattern_.size() : close + 1;
        Group& group = groups_.back();
        // The piece is already counted once; {n,} spells it out n times before a star.
        group.size += group.lastPiece * largest;
        group.lastPiece *= largest + 1;
        if (group.size > ScriptPattern::kMaxStates) tooLarge();
    }

    void tooLarge() {
        problem_ =
            fmt::format("spells out to more than {} pieces once its repeats are counted", ScriptPattern::kMaxStates);
    }

    std::string_view pattern_;
    std::size_t at_ = 0;
    std::vector<Group> groups_;
    std::string problem_;
};

}  // namespace

std::string ScriptPattern::problemWith(std::string_view pattern) {
    if (pattern.size() > kMaxLength) return fmt::format("has {} bytes, more than {}", pattern.size(), kMaxLength);
    return PatternSizer(pattern).problem();
}

std::regex ScriptPattern::compile(const std::string& pattern) { return std::regex(pattern, kSyntax); }

bool ScriptPattern::matchesWhole(const std::regex& regex, const std::string& text) {
    return text.size() <= kMaxTextLength && std::regex_match(text, regex);
}

}  // namespace ss

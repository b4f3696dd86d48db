#pragma once

#include <string_view>

namespace ss {

// One entry of a table of script words (commands, conditions): the word, its usage line for
// messages, and the function that reads the rest of the line.
template <typename Parse>
struct ScriptSyntax {
    std::string_view name;
    std::string_view usage;
    Parse parse;

    // The entry named `word` in `table`, or null.
    template <typename Table>
    static const ScriptSyntax* find(const Table& table, std::string_view word) {
        for (const ScriptSyntax& entry : table) {
            if (entry.name == word) return &entry;
        }
        return nullptr;
    }
};

}  // namespace ss

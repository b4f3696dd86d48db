#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace ss {

class Log;
class PrefsStore;

// `slipstream prefs VERB ...`: looks at and edits a profile's saved progress. `args` are the
// words after "prefs".
//
//   list                  every key, sorted, one per line: KEY <TAB> TYPE <TAB> VALUE
//                         ("Currency\tint\t1200"). TYPE is int, float or string. In keys and
//                         string values a backslash, tab, newline and carriage return are written
//                         as \\ \t \n \r and other control bytes as \xHH, so each line always
//                         splits into exactly three fields on its two tabs.
//   get KEY               the value on one line; strings as stored, without escapes.
//   set KEY TYPE VALUE    stores VALUE as TYPE: int is a decimal 32-bit integer ("-12"), float a
//                         finite decimal or exponent number ("0.5", "1e-3"), string any UTF-8
//                         text. No blanks, no leading "+", nothing after the number.
//   erase                 removes every key.
//
// Floats print in the shortest form that reads back as the same float.
// Exit codes: 0 done; 1 `get` of an absent key, or the store could not be opened or written;
// 2 bad usage (unknown verb or type, wrong number of arguments, a value that does not parse or
// does not fit), reported in one line on `err` with nothing written.
int runPrefsCommand(const std::vector<std::string>& args, PrefsStore& store, std::ostream& out, std::ostream& err);

// The same on the saved progress in `profileDir` (which must exist). Bad usage is reported
// before the store is opened, so it never creates or changes a file.
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& profileDir, const Log& log,
                    std::ostream& out, std::ostream& err);

}  // namespace ss

#pragma once

#include "platform/store/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace ss {

class Log;

// The game's store for the profile in `dir` (which must exist): the SQLite store, or, when that
// cannot be opened, an in-memory store so the game still runs; that is logged as an error, since
// nothing of this run will be saved. Never null. The game waits only briefly for another process's
// lock on the profile (see SqlitePrefsStore). `committed`, when given, is called after every write
// the file has committed (SqlitePrefsStore::whenCommitted).
std::unique_ptr<PrefsStore> openProfileStore(const std::filesystem::path& dir, const Log& log,
                                             std::function<void()> committed = {});

}  // namespace ss

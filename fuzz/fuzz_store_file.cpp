// Bytes as the profile's store file: a damaged, foreign or hostile prefs.sqlite (planted
// triggers and views, wrong tables, wrongly typed values, garbage pages) is opened the way the
// game opens it, read whole and written to. Nothing may crash or hang, and whatever store the
// game ends up with keeps a write it acknowledged.
#include "FuzzScratch.h"
#include "platform/core/Log.h"
#include "platform/store/ProfileStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A fresh profile holding exactly `bytes` as its store: what an earlier input left (moved-aside
// copies, journals) is gone.
void plantStore(const std::uint8_t* bytes, std::size_t size) {
    const std::filesystem::path dir = fuzz::scratchDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    std::ofstream(dir / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ss::Log& log = fuzz::quietLog();
    plantStore(data, size);
    const std::unique_ptr<ss::PrefsStore> store = ss::openProfileStore(fuzz::scratchDirectory(), log);
    if (!store) std::abort();
    for (const ss::PrefsEntry& entry : store->entries()) (void)store->find(entry.key);
    (void)store->getInt("Currency", 0);
    (void)store->getString("Save Data Version", "");
    if (store->setInt("Currency", 1234) && store->getInt("Currency", 0) != 1234) std::abort();
    return 0;
}

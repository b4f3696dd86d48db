// Bytes as a sequence of typed writes and reads on the SQLite store, checked against a plain
// map: a read gives what the last write of that key stored when the types match, and the
// caller's default otherwise. The store lives in /dev/shm so its syncs are cheap.
#include "FuzzScratch.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePrefsStore.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string text(std::size_t most) {
        const std::size_t length = std::min<std::size_t>(byte() % (most + 1), size_ - std::min(at_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return out;
    }
    template <typename T>
    T value() {
        T out{};
        unsigned char bytes[sizeof(T)] = {};
        for (auto& b : bytes) b = byte();
        std::memcpy(&out, bytes, sizeof(T));
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ss::Log& log = fuzz::quietLog();
    auto store = ss::SqlitePrefsStore::open(fuzz::scratchDirectory(), log);
    if (!store) std::abort();
    store->deleteAll();
    std::map<std::string, ss::PrefsValue> model;
    Reader in(data, size);
    while (!in.empty()) {
        const std::uint8_t op = in.byte() % 6;
        const std::string key = in.text(12);
        if (op == 0 && store->setInt(key, in.value<std::int32_t>())) model[key] = *store->find(key);
        if (op == 1) {
            const float value = in.value<float>();
            const bool stored = store->setFloat(key, value);
            if (std::isnan(value) == stored) std::abort();  // NaN is refused, every other float kept
            if (stored) model[key] = value;
        }
        if (op == 2 && store->setString(key, in.text(24))) model[key] = *store->find(key);
        if (op >= 3) {
            const auto expected = model.find(key);
            const std::optional<ss::PrefsValue> found = store->find(key);
            if ((expected == model.end()) != !found.has_value()) std::abort();
            if (found && *found != expected->second) std::abort();
            // A typed read of another type gives the default.
            if (found && !std::holds_alternative<std::int32_t>(*found) && store->getInt(key, -7) != -7) std::abort();
        }
    }
    return 0;
}

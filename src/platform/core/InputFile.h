#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace ss {

// Reads a file the player names (content, script): only a regular file, and only up to a size
// limit, so that /dev/zero, a FIFO, a folder or a huge file gets a one-line refusal instead of
// a hang or an exhausted memory.
class InputFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;  // 4 MiB

    enum class Failure { None, Unopenable, Folder, Unfit };  // Unfit: a FIFO, a device, too large

    struct Result {
        std::string text;
        Failure failure = Failure::None;
        std::string problem;  // why it cannot be read ("it is a FIFO"); empty when `text` is the whole file
    };

    static Result read(const std::filesystem::path& path);
    // What would stop `path` from being read, without opening it: empty when it is a regular
    // file within the limit, or when it does not exist yet.
    static std::string problemWith(const std::filesystem::path& path);
};

}  // namespace ss

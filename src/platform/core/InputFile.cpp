#include "platform/core/InputFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace ss {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

InputFile::Result tooLarge() {
    return {{},
            InputFile::Failure::Unfit,
            fmt::format("larger than the {} MiB a file may have", InputFile::kMaxBytes >> 20)};
}

InputFile::Result unopenable() { return {{}, InputFile::Failure::Unopenable, std::strerror(errno)}; }

// What is wrong with the file behind `status`; Failure::None when it may be read.
InputFile::Result judge(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return {{}, InputFile::Failure::Folder, "it is a folder"};
    if (!S_ISREG(status.st_mode)) return {{}, InputFile::Failure::Unfit, "it is " + kindOf(status.st_mode)};
    if (static_cast<std::uintmax_t>(status.st_size) > InputFile::kMaxBytes) return tooLarge();
    return {};
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

InputFile::Result InputFile::read(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO nobody writes to returns at once; fstat then refuses it.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return unopenable();
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return unopenable();
    if (Result refusal = judge(status); refusal.failure != Failure::None) return refusal;
    // The file may grow after fstat: reading stops one chunk past the limit, which is enough to tell.
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[1 << 16];
    while (text.size() <= kMaxBytes) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unopenable();
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    if (text.size() > kMaxBytes) return tooLarge();
    return {std::move(text), Failure::None, {}};
}

std::string InputFile::problemWith(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? std::string() : std::strerror(errno);
    return judge(status).problem;
}

}  // namespace ss

/*
 * Provides an X display by keeping the one in DISPLAY or starting Xvfb as a child that reports its
 * number through a pipe. A start that fails leaves its reason in error_, which is what available()
 * tests. The destructor stops only a server started here.
 */
#include "support/XvfbDisplay.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace ss::test {

namespace {

std::string findInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Reads the display number Xvfb writes once it accepts connections; empty on time-out or exit.
std::string readDisplayNumber(int fd) {
    std::string number;
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        // The 15 seconds apply to each byte, not to the whole number.
        if (::poll(&waiting, 1, 15000) <= 0) return {};
        char c = 0;
        if (::read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset. Returning here leaves child_ at -1, so the destructor
    // touches neither server nor variable.
    if (display != nullptr && *display != '\0') return;
    startServer();
}

void XvfbDisplay::startServer() {
    const std::string xvfb = findInPath("Xvfb");
    if (xvfb.empty()) {
        error_ = "DISPLAY is not set and Xvfb is not installed, so there is no X display for the OpenGL test";
        return;
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        error_ = std::string("Cannot make a pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(pipeEnds[0]);
        // The pipe's write end stays open across exec, so its number is still valid inside Xvfb.
        const std::string fd = std::to_string(pipeEnds[1]);
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // With the parent's write end closed, a child that exits early leaves no writer, and read()
    // returns 0 at once instead of waiting for the time-out. A failed fork skips the read.
    const std::string number = child_ > 0 ? readDisplayNumber(pipeEnds[0]) : std::string();
    ::close(pipeEnds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start (no display number reported)";
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (child_ <= 0) return;
    ::kill(child_, SIGTERM);
    // Waiting reaps the child, even one that never reported a number; clearing DISPLAY then lets a
    // later instance start its own server.
    int status = 0;
    ::waitpid(child_, &status, 0);
    ::unsetenv("DISPLAY");
}

}  // namespace ss::test

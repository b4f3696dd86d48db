#pragma once

#include <sys/types.h>
#include <string>

namespace ss::test {

// An X display for the OpenGL tests: the one in DISPLAY if set, otherwise a private Xvfb
// started as a child process on a free display number (Xvfb picks it and reports it back).
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool available() const { return error_.empty(); }
    // Why there is no display, when there is none.
    const std::string& error() const { return error_; }

private:
    void startServer();

    pid_t child_ = -1;
    std::string error_;
};

}  // namespace ss::test

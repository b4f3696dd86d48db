#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/web/BrowserFrameLoop.h"

#include <iostream>

// The game in a browser page: the page passes the command line (its profile folder, touch
// controls) and the browser's animation frames run the frames. Everything this function holds
// stays alive after the frames have taken over.
int main(int argc, char** argv) {
    const auto processStart = ss::RunStats::Clock::now();
    ss::ParsedCommandLine parsed = ss::parseCommandLine(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    parsed.options->openGlEs = true;  // WebGL 2
    ss::Log log;
    ss::BrowserFrameLoop frames;
    ss::Application application(std::move(*parsed.options), log, std::cout, std::cerr, processStart);
    application.runFramesOn(frames);
    return application.run();
}

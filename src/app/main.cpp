/*
 * Turns the command line into options and runs the application with them, returning its exit code.
 */
#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "platform/core/Log.h"

#include <iostream>

int main(int argc, char** argv) {
    // Read before anything else, so that start-up time includes parsing.
    const auto processStart = ss::RunStats::Clock::now();
    ss::ParsedCommandLine parsed = ss::parseCommandLine(argc, argv);
    // Without options there is only a message to print: to standard output for exit code 0,
    // otherwise to standard error.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    ss::Log log;
    ss::Application application(std::move(*parsed.options), log, std::cout, std::cerr, processStart);
    return application.run();
}

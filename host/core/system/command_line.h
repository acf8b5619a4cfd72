// What the front ends' `main` functions have in common.
#pragma once

#include "host/core/system/platform.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <csignal>
#include <iostream>

namespace host {

/// Parses the command line and gives the exit status of `run`. Any failure is one line and status 1.
template <class Run>
int RunProgram(CLI::App& app, int argc, char** argv, Run run)
{
#ifdef SIGXFSZ
    // A write that is too large has to fail and be reported, not end the program halfway.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    KeepFreedMemory();
    try {
        app.parse(argc, argv);
        return run();
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << error.what() << " (see --help)\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return EXIT_FAILURE;
}

} // namespace host

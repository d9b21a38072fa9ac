// Gives the terminal back when the process dies of a fatal signal. The handler can
// only use what was prepared before: the saved terminal modes and the reset sequence.
#pragma once

#include <string_view>

struct termios;

namespace kvn::tv {

// Installs handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
// SIGILL and SIGABRT that write `reset` to the terminal, restore `modes` on standard
// input, and re-raise the signal with its default action.
void InstallFatalSignalRestore(const termios& modes, std::string_view reset);
// Puts the previous handlers back.
void RemoveFatalSignalRestore();

}  // namespace kvn::tv

#include "cli/run_main.h"

#include <csignal>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "cli/program_exit.h"
#include "common/terminal_text.h"
#include "platform/console.h"

namespace kvn {
namespace {

// A report names paths and holds texts of code we do not control (the standard
// library): nothing of them may act on the user's terminal.
void WriteLine(std::FILE* err, std::string_view line) {
  const std::string shown = TerminalSafe(line);
  std::fprintf(err, "%.*s\n", static_cast<int>(shown.size()), shown.data());
  std::fflush(err);
}

}  // namespace

int RunMain(Console& console, std::FILE* err, const std::function<int()>& body) {
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const int code = body();
    console.Flush();
    return code;
  } catch (const ProgramExit& exit) {
    console.Flush();
    if (!exit.message.empty()) WriteLine(err, exit.message);
    return exit.exit_code;
  } catch (const std::bad_alloc&) {
    console.Flush();
    WriteLine(err, "Fehler: Nicht genug Speicher");
    return 0;
  } catch (const std::exception& e) {
    console.Flush();
    WriteLine(err, std::string("Interner Fehler: ") + e.what());
    return kSoftwareExitCode;
  } catch (...) {
    console.Flush();
    WriteLine(err, "Interner Fehler: unbekannte Ausnahme");
    return kSoftwareExitCode;
  }
}

}  // namespace kvn

#include "cli/run_main.h"

#include <csignal>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "cli/program_exit.h"
#include "platform/console.h"

namespace kvn {
namespace {

// An exception's text comes from code we do not control (the standard library, a
// path in a message): control bytes must not reach the user's terminal.
std::string WithoutControlBytes(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return clean;
}

void WriteLine(std::FILE* err, std::string_view line) {
  std::fprintf(err, "%.*s\n", static_cast<int>(line.size()), line.data());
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
    WriteLine(err, "Interner Fehler: " + WithoutControlBytes(e.what()));
    return kSoftwareExitCode;
  } catch (...) {
    console.Flush();
    WriteLine(err, "Interner Fehler: unbekannte Ausnahme");
    return kSoftwareExitCode;
  }
}

}  // namespace kvn

#include "ui/selection_screen.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "common/cp437.h"
#include "finish/stardate.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "tv/terminal_screen.h"
#include "ui/selection_app.h"

namespace kvn {

namespace {

constexpr int kMinColumns = 80;
constexpr int kMinRows = 25;

int Refuse(Console& console, const std::string& utf8_text) {
  console.WriteLine(Utf8ToCp437(utf8_text + " - Enter zum Beenden"));
  console.WaitForEnter();
  return 0;
}

}  // namespace

int RunSelectionScreen(HostState& host, Settings& settings, const std::string& program_dir,
                       const Clock& clock, Random& random, Console& console) {
  // The size is told before the screen is taken over, so a refusal leaves the terminal
  // as it was and the message file untouched.
  const std::optional<tv::TPoint> size = tv::QueryTerminalSize();
  if (!size) return Refuse(console, "Kein Terminal: der Auswahldialog braucht ein Terminal");
  if (size->x < kMinColumns || size->y < kMinRows) {
    return Refuse(console,
                  "Terminal zu klein: der Auswahldialog braucht mindestens 80 x 25 Zeichen, "
                  "dieses hat " +
                      std::to_string(size->x) + " x " + std::to_string(size->y));
  }

  Stardate stardate;
  SelectionContext ctx{host, settings, program_dir, clock, random, stardate};
  std::optional<tv::TTerminalScreen> screen;
  try {
    screen.emplace();
  } catch (const std::runtime_error& e) {
    return Refuse(console, e.what());  // the backend's own German reason
  }
  // The screen is restored when `screen` goes, also when the writer ends the program.
  SelectionApp app(*screen, ctx);
  try {
    app.Run();
  } catch (const tv::TTerminalGone&) {
    throw ProgramExit{0, ""};  // nobody is left to answer: end quietly, write nothing
  }
  return 0;
}

}  // namespace kvn

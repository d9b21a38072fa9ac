#include "entry/selection_screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/program_exit.h"
#include "common/terminal_text.h"
#include "entry/locale_check.h"
#include "entry/mail_options.h"
#include "finish/stardate.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "selection/initial_choice.h"
#include "selection/no_repeat.h"
#include "tv/terminal_screen.h"
#include "ui/selection_app.h"
#include "ui/selection_layout.h"

namespace kvn {

namespace {

// The host waits for Enter and sees exit code 0; a mail program runs its editor
// unattended and gets the reason on standard error with the setup code.
RunEnd Refuse(const SelectionContext& ctx, Console& console, const std::string& utf8_text) {
  if (ctx.draft != nullptr) {
    console.Flush();
    std::fprintf(stderr, "%s\n", TerminalSafe(utf8_text).c_str());
    return RunEnd::kSetup;
  }
  console.WriteErrorTextLine(utf8_text + " - Enter zum Beenden");
  console.WaitForEnter();
  return RunEnd::kSetup;
}

// Without a terminal only a run that shows no dialog can go on: under fast run the
// message is written as the dialog would write it at once, its picks and KELVAN.HIS
// under NoRepeat included. False when a dialog is needed.
bool FinishWithoutDialog(SelectionContext& ctx) {
  NoRepeatMemory no_repeat(ctx.program_dir,
                           static_cast<std::size_t>(std::max<int>(ctx.settings.NoRepeat, 0)));
  Result<InitialChoice> made = MakeInitialChoiceFor(ctx, &no_repeat);
  if (!made.ok()) FailWithIoError(made.status());
  InitialChoice& choice = *made;
  if (!choice.fast_run) return false;
  ctx.failure =
      WriteChoice(ctx, MakeFinishInput(choice.lists, choice.state, ctx.host, ctx.settings));
  if (!ctx.failure.ok()) FailWithIoError(ctx.failure);
  no_repeat.RecordFinished(choice.lists, choice.state, ctx.settings.UseTagLine);
  return true;
}

}  // namespace

RunEnd RunSelectionScreen(HostState& host, Settings& settings, const std::string& program_dir,
                          const Clock& clock, Random& random, Console& console) {
  Stardate stardate;
  SelectionContext ctx{host, settings, program_dir, clock, random, stardate};
  return RunSelectionScreen(ctx, console);
}

RunEnd RunSelectionScreen(SelectionContext& ctx, Console& console) {
  // Where no screen can be drawn, a fast run still finishes the message, as it does
  // without a terminal; only a run that needs the dialog is refused, with `reason`.
  const auto cannot_draw = [&](const std::string& reason) {
    return FinishWithoutDialog(ctx) ? RunEnd::kDone : Refuse(ctx, console, reason);
  };
  const std::string no_terminal = "Kein Terminal: der Auswahldialog braucht ein Terminal";
  if (!tv::HasTerminal()) return cannot_draw(no_terminal);
  // The size is told before the screen is taken over, so a refusal leaves the terminal
  // as it was and the message file untouched.
  const std::optional<tv::TPoint> size = tv::QueryTerminalSize();
  if (!size) return cannot_draw(no_terminal);
  if (size->x < kMinScreenColumns || size->y < kMinScreenRows) {
    return cannot_draw(TooSmallText() + " Zeichen, dieses hat " + std::to_string(size->x) + " x " +
                       std::to_string(size->y));
  }

  // Told once, before the screen covers the line.
  if (const auto warning = MissingLocaleWarning(EffectiveLocaleName()))
    std::fprintf(stderr, "%s\n", warning->c_str());
  std::optional<tv::TTerminalScreen> screen;
  try {
    screen.emplace();
  } catch (const std::runtime_error& e) {
    return cannot_draw(e.what());  // the backend's own German reason
  }
  try {
    SelectionApp app(*screen, ctx);
    app.Run();
  } catch (const tv::TTerminalGone&) {
    return RunEnd::kNotWritten;  // nobody is left to answer: end quietly, write nothing
  }
  // The report goes to a terminal that is itself again.
  screen.reset();
  if (!ctx.failure.ok()) FailWithIoError(ctx.failure);
  return ctx.written ? RunEnd::kDone : RunEnd::kNotWritten;
}

}  // namespace kvn

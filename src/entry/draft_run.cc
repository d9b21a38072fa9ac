/*
 * Runs the selection screen on a draft file and turns its outcome into an exit code. Options are
 * parsed first, then the board is settled and the setup loaded, since the screen's context is
 * built from that setup. The DraftJob carries the draft's path in and the result back out.
 */
#include <cstdio>

#include "common/terminal_text.h"
#include "entry/mail_options.h"
#include "entry/run_modes.h"
#include "entry/selection_screen.h"
#include "finish/mail_draft.h"
#include "finish/stardate.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/output_charset.h"
#include "platform/random.h"

namespace kvn {

int RunDraft(const CommandLine& line, Console& console) {
  std::optional<MailOptions> options = ParseMailOptions(line, true, "--draft");
  if (!options) return kMailExitUsage;
  // A board already set in the options wins; the headers are read only without one.
  if (options->board_from_headers && !options->board) {
    // An unreadable draft is reported by the run itself, under its own name.
    const ReadResult draft = ReadWholeFile(*options->file);
    if (draft.status.ok()) options->board = BoardFromHeaders(draft.data);
  }
  MailSetupOutcome loaded = LoadMailSetup(*options);
  if (!loaded.setup) return loaded.exit_code;
  MailSetup& setup = *loaded.setup;
  setup.host.message_path = *options->file;

  SystemClock clock;
  DefaultRandom random;
  random.Seed(MailSeed(clock.Now()));
  Stardate stardate;
  DraftJob job{*options->file, setup.program_dir, LocaleOutputCharset()};
  SelectionContext ctx{setup.host, setup.settings, setup.program_dir, clock, random, stardate};
  // The context keeps a pointer to the local job, whose flags are read once the screen has
  // returned.
  ctx.draft = &job;
  ctx.draft_board = setup.board;
  if (RunSelectionScreen(ctx, console) == RunEnd::kSetup) return kMailExitSetup;
  if (job.older_signature_kept) {
    std::fprintf(stderr, "Hinweis: %s enthält schon eine längere Signatur; sie bleibt stehen\n",
                 TerminalSafe(job.path).c_str());
  }
  // Ending the screen without a written draft counts as cancelled.
  return job.written ? 0 : kMailExitCancelled;
}

}  // namespace kvn

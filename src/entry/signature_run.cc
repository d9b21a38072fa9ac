/*
 * Picks a signature and tagline without a dialog and writes them to standard output for a mail
 * program. Options and mail setup come first, and a failure in either ends the run with its own
 * exit code before anything is picked. The choice then becomes a FinishInput, from which the lines
 * are built and encoded for the locale's charset.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "entry/mail_options.h"
#include "entry/run_modes.h"
#include "finish/mail_signature.h"
#include "finish/stardate.h"
#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/output_charset.h"
#include "platform/random.h"
#include "selection/initial_choice.h"
#include "selection/no_repeat.h"

namespace kvn {

int RunSignature(const CommandLine& line, Console&, ExitStyle) {
  const std::optional<MailOptions> options = ParseMailOptions(line, false, "--signature");
  if (!options) return kMailExitUsage;
  MailSetupOutcome loaded = LoadMailSetup(*options);
  if (!loaded.setup) return loaded.exit_code;
  MailSetup& setup = *loaded.setup;

  SystemClock clock;
  DefaultRandom random;
  random.Seed(MailSeed(clock.Now()));
  Stardate stardate;
  // A negative NoRepeat is raised to 0 first, as the cast to size_t would turn -1 into a huge
  // count.
  NoRepeatMemory no_repeat(setup.program_dir,
                           static_cast<std::size_t>(std::max<int>(setup.settings.NoRepeat, 0)));
  const InitialChoice choice = MakeInitialChoiceWithMacro(
      setup.host, setup.settings, setup.program_dir, false, setup.board,
      [&] { return stardate.Text(clock); }, random, &no_repeat);
  const FinishInput input = MakeFinishInput(choice.lists, choice.state, setup.host, setup.settings);
  const std::string out = EncodeForOutput(MailSignatureLines(input, "\n"), LocaleOutputCharset());

  // The pick counts only once the mail program has it.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    // Saved at once, because the calls that build and print the message may change errno.
    const int err = errno;
    std::fprintf(stderr, "%s\n",
                 FormatRuntimeError(
                     IoStatus::FromErrno(err, IoDirection::kWrite, kOpWrite, "Standardausgabe"))
                     .c_str());
    return DosErrorFromErrno(err, IoDirection::kWrite);
  }
  no_repeat.RecordFinished(choice.lists, choice.state, setup.settings.UseTagLine);
  return 0;
}

}  // namespace kvn

// The tearline mode's real run on a temporary directory (fixed clock, scripted draws),
// against the rewrite in memory with the same tearline file:
// - a buffer not understood stays byte for byte as it was, and the run says so;
// - otherwise the rewritten buffer takes its place (or, with /CHECK, the work file's),
//   with a summary and a log that names each stamped mail and its new tearline.
// Byte 0: bit 0 /LOG, bit 1 /CHECK, bit 2 ChangeMailer, bit 3 a tearline file, bits 4-7
// the draw; byte 1 is unused; the rest is the poll buffer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "console_capture.h"
#include "fixed_clock.h"
#include "fuzz_check.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "poll_buffer_checks.h"
#include "poll_buffer_model.h"
#include "scripted_random.h"
#include "tearline/tearline_choice.h"
#include "tearline/tearline_mode.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;
using kvn::fuzz::MailModel;
using kvn::fuzz::StampedLog;

constexpr const char* kTearlineFile =
    "Kelvane-Punkt\r\n\r\nEin Eintrag, der weit ueber die fuenfzig Zeichen einer Tearline "
    "hinausgeht\r\n";

struct Setup {
  bool log = false;
  bool check = false;
  bool change_mailer = false;
  bool tearline_file = false;
  std::uint64_t draw = 0;
  std::string tearline_path;
};

kvn::DateTime Moment() {
  return {1997, 3, 5, 9, 4, 7, 0};
}

class ChooserHooks : public kvn::RewriteHooks {
 public:
  explicit ChooserHooks(kvn::TearlineChooser& chooser) : chooser_(chooser) {}
  void StampedMailBegins(std::uint64_t) override {}
  // The text is kept here, so that it lasts until the next pick whatever form the hook
  // hands it on in.
  auto NextTearline() -> decltype(std::declval<kvn::RewriteHooks&>().NextTearline()) override {
    tearline_ = chooser_.ChooseTearline();
    return tearline_;
  }

 private:
  kvn::TearlineChooser& chooser_;
  std::string tearline_;
};

// The rewrite in memory with the run's tearline file and draws.
kvn::fuzz::MemoryRun Expected(const std::string& buffer, const Setup& setup) {
  const kvn::FixedClock clock(Moment());
  kvn::ScriptedRandom random;
  random.Push(setup.draw);
  kvn::TearlineChooser chooser(setup.tearline_path, clock, random);
  ChooserHooks hooks(chooser);
  return kvn::fuzz::RewriteInMemory(buffer, kvn::PollReader::kDefaultWindow, hooks,
                                    setup.change_mailer);
}

struct FileRun {
  std::string poll_after;
  std::string work_file;
  std::string log;
  std::string console;
};

// RewritePollBuffer makes its work file in the current directory.
FileRun RewriteOnDisk(const kvn::test::TempDir& dir, const std::string& buffer,
                      const Setup& setup) {
  const std::string poll = dir / "PUFFER.PP";
  kvn::test::WriteFile(poll, buffer);
  kvn::TearlineOptions options;
  options.poll_buffer = poll;
  options.log = setup.log;
  options.check = setup.check;
  options.program_dir = dir.path();
  options.change_mailer = setup.change_mailer;
  const kvn::FixedClock clock(Moment());
  kvn::ScriptedRandom random;
  random.Push(setup.draw);
  kvn::fuzz::ConsoleCapture capture;
  kvn::Console console(capture.file(), stdin, capture.file());
  char* here = getcwd(nullptr, 0);
  Check(here != nullptr && chdir(dir.path().c_str()) == 0, "into the temporary directory");
  kvn::RewritePollBuffer(options, console, clock, random);
  Check(chdir(here) == 0, "back from the temporary directory");
  std::free(here);
  FileRun run;
  run.poll_after = kvn::test::ReadFile(poll);
  if (kvn::test::Exists(dir / "~KELVAN.TMP"))
    run.work_file = kvn::test::ReadFile(dir / "~KELVAN.TMP");
  if (setup.log) run.log = kvn::test::ReadFile(dir / "KELVAN.LOG");
  run.console = capture.Text();
  return run;
}

// The log block of a run that went through: header, underline, an empty line, two lines
// per stamped mail, an empty line.
void CheckLog(const std::string& log, const std::string& poll,
              const std::vector<StampedLog>& mails) {
  const std::string header =
      kvn::Utf8ToCp437("Änderungen im Pollpaket ") + poll + " am 5.3.1997 09:04:07";
  std::string expected = header + "\r\n" + std::string(header.size(), '\xC4') + "\r\n\r\n";
  for (const StampedLog& mail : mails) {
    // The log is read on a terminal: the recipient's control bytes are "?" there.
    std::string recipient = mail.recipient.substr(3);
    for (char& c : recipient)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
    expected += "An" + recipient + "\r\n    ";
    if (mail.tearline) {
      expected += *mail.tearline + "\r\n";
      continue;
    }
    // What the log says of a body left as it was is its own affair; only its form counts.
    const std::size_t at = expected.size();
    const std::size_t end = log.find("\r\n", at);
    Check(
        log.compare(0, at, expected) == 0 && end != std::string::npos && end > at && log[at] == '(',
        "log line of a body left as it was");
    expected += log.substr(at, end - at) + "\r\n";
  }
  expected += "\r\n";
  Check(log == expected, "the log block names each stamped mail and its tearline");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const kvn::test::TempDir dir;
  Setup setup;
  setup.log = (data[0] & 1) != 0;
  setup.check = (data[0] & 2) != 0;
  setup.change_mailer = (data[0] & 4) != 0;
  setup.tearline_file = (data[0] & 8) != 0;
  setup.draw = data[0] >> 4;
  setup.tearline_path = dir / "KELVAN.TEA";
  if (setup.tearline_file) kvn::test::WriteFile(setup.tearline_path, kTearlineFile);
  const std::string buffer(kvn::fuzz::AsText(data + 2, size - 2));

  const auto mails = kvn::fuzz::ReadMails(buffer);
  const kvn::fuzz::MemoryRun expected = Expected(buffer, setup);
  const FileRun run = RewriteOnDisk(dir, buffer, setup);
  const std::string kept = kvn::Cp437ToUtf8(kvn::Utf8ToCp437("Puffer bleibt unverändert"));
  if (!mails) {
    Check(run.poll_after == buffer, "a buffer not understood stays byte for byte");
    Check(run.console.find("Fehler: ") != std::string::npos &&
              run.console.find(kept) != std::string::npos,
          "a buffer not understood is reported");
    return 0;
  }
  std::size_t stamped = 0;
  for (const MailModel& m : *mails) stamped += m.stamped;
  Check(expected.understood, "a buffer understood is rewritten");
  Check(run.console.find("Fehler: ") == std::string::npos, "no failure for a good buffer");
  Check(run.console.find("Mails bearbeitet: " + std::to_string(stamped) + "/" +
                         std::to_string(mails->size())) != std::string::npos,
        "the summary counts the mails");
  if (setup.check) {
    Check(run.poll_after == buffer && run.work_file == expected.out,
          "/CHECK: buffer kept, result in the work file");
  } else {
    Check(run.poll_after == expected.out, "the rewritten buffer replaces the old one");
  }
  if (setup.log)
    CheckLog(run.log, dir / "PUFFER.PP",
             kvn::fuzz::CheckRewrite(buffer, *mails, expected.out, setup.change_mailer));
  return 0;
}

// The poll buffer rewrite, in memory through a small and a large window and as the real
// run on a temporary directory (fixed clock, scripted draws). Properties:
// - a buffer is rewritten exactly when it is understood (an independent reading of the
//   format says which), and the window size changes nothing;
// - the output parses again into the same mails: a passed-through mail (recipient with
//   "@") byte for byte, a stamped one with its header lines kept (MAILER whole, with the
//   whole token), the LEN line last and equal to its body, and the body changed only in
//   its tearline;
// - the real run leaves a buffer it did not understand byte for byte as it was, says so,
//   and otherwise puts the rewritten buffer in its place (or, with /CHECK, in the work
//   file), with a summary and a log that names each stamped mail and its new tearline.
// Byte 0: bit 0 /LOG, bit 1 /CHECK, bit 2 ChangeMailer, bit 3 a tearline file; byte 1 the
// small window; the rest is the poll buffer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "common/text.h"
#include "fuzz_check.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "poll_buffer_model.h"
#include "tearline/byte_io.h"
#include "tearline/mail_log.h"
#include "tearline/mail_rewriter.h"
#include "tearline/poll_reader.h"
#include "tearline/tearline_choice.h"
#include "tearline/tearline_mode.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;
using kvn::fuzz::MailModel;

constexpr const char* kTearlineFile =
    "Kelvane-Punkt\r\n\r\nEin Eintrag, der weit ueber die fuenfzig Zeichen einer Tearline "
    "hinausgeht\r\n";

struct Setup {
  bool log = false;
  bool check = false;
  bool change_mailer = false;
  bool tearline_file = false;
  std::size_t window = 16;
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

struct MemoryRun {
  bool understood = false;
  std::string out;
};

MemoryRun RewriteInMemory(const std::string& buffer, std::size_t window, const Setup& setup) {
  kvn::StringSource source(buffer);
  kvn::PollReader in(source, window);
  kvn::StringSink out;
  kvn::MailLog no_log;
  const kvn::FixedClock clock(Moment());
  kvn::ScriptedRandom random;
  random.Push(setup.draw);
  kvn::TearlineChooser chooser(setup.tearline_path, clock, random);
  ChooserHooks hooks(chooser);
  try {
    kvn::RewriteMails(in, out, no_log, hooks, kvn::RewriteRules{setup.change_mailer});
  } catch (const kvn::TearlineFailure&) {
    return {false, out.text};
  }
  return {true, out.text};
}

std::string MailerWithToken(const std::string& line, bool change_mailer) {
  const std::string token = "KVN " + std::string(kvn::MakeVersionLabel());
  if (line.find(token) != std::string::npos) return line;
  // Never cut: the host's whole text (or none) and the whole token.
  return (change_mailer ? std::string("MAILER:") : line) + " " + token;
}

// Returns the new tearline, or nothing when the body stayed as it was.
std::optional<std::string> CheckStampedMail(std::string_view in, const MailModel& a,
                                            std::string_view out, const MailModel& b,
                                            bool change_mailer) {
  Check(b.stamped && b.recipient == a.recipient, "stamped mail keeps its recipient line");
  Check(b.header.size() == a.header.size(), "stamped mail keeps its header lines");
  for (std::size_t i = 0; i < a.header.size(); ++i) {
    const std::string& line = a.header[i];
    const bool mailer = line.rfind("MAILER:", 0) == 0;
    Check(b.header[i] == (mailer ? MailerWithToken(line, change_mailer) : line),
          "header line kept, MAILER with the token");
  }
  const std::string_view body_in = in.substr(a.body_from, a.end - a.body_from);
  const std::string_view body_out = out.substr(b.body_from, b.end - b.body_from);
  Check(b.last_header_line == "LEN: " + std::to_string(body_out.size()),
        "LEN comes last and counts the body");
  const auto tearline = a.keep_body ? std::nullopt : kvn::fuzz::FindTearlineIn(body_in);
  if (!tearline) {
    Check(body_out == body_in, "a body without tearline stays as it was");
    return std::nullopt;
  }
  const std::string_view before = body_in.substr(0, tearline->from);
  const std::string_view after = body_in.substr(tearline->to);
  Check(body_out.size() >= before.size() + after.size() &&
            body_out.substr(0, before.size()) == before &&
            body_out.substr(body_out.size() - after.size()) == after,
        "only the tearline of the body changes");
  const std::string_view fresh =
      body_out.substr(before.size(), body_out.size() - before.size() - after.size());
  Check(fresh.rfind("---", 0) == 0 && fresh.size() <= kvn::kTearlineWidth &&
            fresh.find_first_of("\r\n") == std::string_view::npos,
        "the new tearline is one line of at most 50 characters");
  return std::string(fresh);
}

struct StampedLog {
  std::string recipient;
  std::optional<std::string> tearline;
};

// Returns what the log says of each stamped mail.
std::vector<StampedLog> CheckRewrite(std::string_view in, const std::vector<MailModel>& mails,
                                     std::string_view out, bool change_mailer) {
  std::vector<StampedLog> stamped;
  const auto again = kvn::fuzz::ReadMails(out);
  Check(again.has_value(), "the output parses again");
  Check(again->size() == mails.size(), "the output holds the same mails");
  for (std::size_t i = 0; i < mails.size(); ++i) {
    const MailModel& a = mails[i];
    const MailModel& b = (*again)[i];
    if (a.stamped) {
      stamped.push_back({a.recipient, CheckStampedMail(in, a, out, b, change_mailer)});
    } else {
      Check(
          !b.stamped && out.substr(b.start, b.end - b.start) == in.substr(a.start, a.end - a.start),
          "a passed-through mail is copied byte for byte");
    }
  }
  return stamped;
}

// Everything written to the console during the real run.
class ConsoleCapture {
 public:
  ConsoleCapture() : file_(open_memstream(&data_, &size_)) {}
  ~ConsoleCapture() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::FILE* file() const { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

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
  ConsoleCapture capture;
  kvn::Console console(capture.file(), stdin);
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
    expected += "An" + mail.recipient.substr(3) + "\r\n    ";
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
  setup.window = 16 + data[1] % 48;
  setup.tearline_path = dir / "KELVAN.TEA";
  if (setup.tearline_file) kvn::test::WriteFile(setup.tearline_path, kTearlineFile);
  const std::string buffer(kvn::fuzz::AsText(data + 2, size - 2));

  const auto mails = kvn::fuzz::ReadMails(buffer);
  const MemoryRun small = RewriteInMemory(buffer, setup.window, setup);
  const MemoryRun large = RewriteInMemory(buffer, kvn::PollReader::kDefaultWindow, setup);
  Check(small.understood == mails.has_value(), "rewritten exactly when understood");
  Check(small.understood == large.understood && small.out == large.out,
        "the window size changes nothing");
  std::size_t stamped = 0;
  std::vector<StampedLog> stamped_logs;
  if (mails) {
    stamped_logs = CheckRewrite(buffer, *mails, small.out, setup.change_mailer);
    for (const MailModel& m : *mails) stamped += m.stamped;
  }

  const FileRun run = RewriteOnDisk(dir, buffer, setup);
  const std::string kept = kvn::Cp437ToUtf8(kvn::Utf8ToCp437("Puffer bleibt unverändert"));
  if (!mails) {
    Check(run.poll_after == buffer, "a buffer not understood stays byte for byte");
    Check(run.console.find("Fehler: ") != std::string::npos &&
              run.console.find(kept) != std::string::npos,
          "a buffer not understood is reported");
    return 0;
  }
  Check(run.console.find("Fehler: ") == std::string::npos, "no failure for a good buffer");
  Check(run.console.find("Mails bearbeitet: " + std::to_string(stamped) + "/" +
                         std::to_string(mails->size())) != std::string::npos,
        "the summary counts the mails");
  if (setup.check) {
    Check(run.poll_after == buffer && run.work_file == small.out,
          "/CHECK: buffer kept, result in the work file");
  } else {
    Check(run.poll_after == small.out, "the rewritten buffer replaces the old one");
  }
  if (setup.log) CheckLog(run.log, dir / "PUFFER.PP", stamped_logs);
  return 0;
}

#include "tearline/tearline_mode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "common/cp437.h"
#include "common/terminal_text.h"
#include "platform/dos_error.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "resources/pick_history.h"
#include "tearline/byte_io.h"
#include "tearline/log_stamp.h"
#include "tearline/mail_log.h"
#include "tearline/mail_rewriter.h"
#include "tearline/poll_reader.h"
#include "tearline/progress.h"
#include "tearline/tearline_choice.h"
#include "tearline/work_file.h"

namespace kvn {

namespace {

constexpr std::string_view kLogFileName = "KELVAN.LOG";
constexpr std::uint64_t kWritebackStep = 8 << 20;
constexpr std::string_view kBufferKept = " - Puffer bleibt unverändert";

// "Fehler: TEXT: PATH (REASON)" (UTF-8), the one form of the mode's failures; the reason
// is left out where there is none to tell.
std::string Failure(std::string_view text, std::string_view path, std::string_view reason = "") {
  std::string line = "Fehler: " + std::string(text) + ": " + std::string(path);
  if (!reason.empty()) line += " (" + std::string(reason) + ")";
  return line;
}

std::string ReasonOf(int err, IoDirection direction) {
  return DosErrorText(DosErrorFromErrno(err, direction));
}

class ConsoleHooks : public RewriteHooks {
 public:
  ConsoleHooks(Console& console, const Clock& clock, TearlineChooser& chooser)
      : console_(console), clock_(clock), chooser_(chooser) {}
  void StampedMailBegins(std::uint64_t stamped) override {
    ShowMailProgress(line_, console_, clock_, stamped);
  }
  std::string_view NextTearline() override { return chooser_.ChooseTearline(); }
  void EndProgress() { EndMailProgress(line_, console_); }

 private:
  Console& console_;
  const Clock& clock_;
  TearlineChooser& chooser_;
  ProgressLine line_;
};

// KELVAN.LOG at `path` for appending, created when missing; empty when that is refused,
// with errno set.
UniqueFd OpenLog(const std::string& path) {
  RegularFile log = OpenForAppending(path);
  if (!log) errno = log.error;
  return std::move(log.fd);
}

}  // namespace

bool RewritePollBuffer(const TearlineOptions& options, Console& console, const Clock& clock,
                       Random& random) {
  const auto say = [&console](std::string_view utf8) { console.WriteErrorTextLine(utf8); };

  // The buffer is resolved once: the file read here is the file replaced at the end, in
  // the folder opened here, and only while it is still as it was when reading began.
  FileReplacement poll_target;
  RegularFile poll;
  const IoStatus resolved = poll_target.Resolve(options.poll_buffer);
  if (resolved.ok()) poll = poll_target.OpenForReading();
  if (!poll) {
    // Something that is no regular file (a folder, a FIFO) may not be read as a buffer.
    const int err = poll.error == ENOENT && FileExists(options.poll_buffer) ? EACCES : poll.error;
    say(Failure("Puffer kann nicht geöffnet werden", options.poll_buffer,
                resolved.ok() ? ReasonOf(err, IoDirection::kRead) : DosErrorText(resolved.error)) +
        std::string(kBufferKept));
    return false;
  }
  const struct stat& poll_stat = poll.st;
  poll_target.ExpectUnchanged(poll_stat);

  // Locked from here until after the rename: a second run in this directory keeps off it.
  const std::string work_path = ResolveNoCase("", kWorkFileName);
  TempFile work_file = CreateWorkFile(work_path, poll_target);
  if (work_file.status() == TempFile::Status::kInUse) {
    say(Failure("Temp. Puffer ist belegt", work_path, "von einem anderen Lauf benutzt") +
        std::string(kBufferKept));
    return false;
  }
  // The sink closes its own descriptor; the lock stays with work_file's.
  UniqueFd work_fd(work_file ? ::fcntl(work_file.fd(), F_DUPFD_CLOEXEC, 0) : -1);
  if (!work_fd) {
    const int err = work_file ? errno : work_file.error();
    work_file.Remove();
    say(Failure("Temp. Puffer kann nicht angelegt werden", work_path,
                err != 0 ? ReasonOf(err, IoDirection::kWrite) : "der Name des Puffers selbst") +
        std::string(kBufferKept));
    return false;
  }
  FileSink work(std::move(work_fd), "Temp. Puffer kann nicht geschrieben werden: " + work_path);
  // The disk starts on the new buffer while the rest is rewritten; the fsync at the end
  // then has less to wait for.
  if (!options.check) work.StartWritebackEvery(kWritebackStep);
  // The new buffer is about as long as the old one, a little longer where mails are stamped.
  const auto poll_size = static_cast<std::uint64_t>(poll_stat.st_size);
  work.Reserve(poll_size + poll_size / 16);

  std::optional<FileSink> log_file;
  MailLog log;
  const std::string log_path = ResolveNoCase(options.program_dir, kLogFileName);
  const std::string log_failed = "Logfile kann nicht geschrieben werden";
  if (options.log) {
    if (UniqueFd fd = OpenLog(log_path)) {
      log_file.emplace(std::move(fd), log_failed + ": " + log_path);
      log = MailLog(*log_file);
      log.WriteHeader(options.poll_buffer, MakeLogStamp(clock));
    } else {
      say(Failure(log_failed, log_path, ReasonOf(errno, IoDirection::kWrite)));
    }
  }

  FileSource source(poll.fd.get(), poll_size,
                    "Puffer kann nicht gelesen werden: " + options.poll_buffer);
  PollReader reader(source);
  TearlineChooser chooser(ResolveNoCase(options.program_dir, options.tearline_file), clock, random,
                          options.charset);
  if (options.no_repeat > 0)
    chooser.LeaveOutRecent(
        options.no_repeat,
        LoadPickHistory(options.program_dir, options.no_repeat)[HistoryList::kTearlines]);
  ConsoleHooks hooks(console, clock, chooser);

  MailCounts counts;
  std::optional<std::string> failure;
  bool complete = false;  // the whole result is in the work file
  try {
    counts = RewriteMails(reader, work, log, hooks, RewriteRules{options.change_mailer});
    // /CHECK leaves a result to look at; only a file that replaces the buffer must be durable.
    if (!options.check) work.Sync();
    work.Close();
    complete = true;
  } catch (const ReadFailure& f) {
    failure = f.message + std::string(kBufferKept);
  } catch (const WriteFailure& f) {
    failure = f.message + std::string(kBufferKept);
  } catch (const TearlineFailure& f) {
    // What the rewrite could not make sense of, named in the buffer.
    failure = Failure("Puffer nicht verstanden", options.poll_buffer, f.message) +
              std::string(kBufferKept);
  }
  if (!failure && !options.check && !work_file.StillNamed())
    failure = Failure("Temp. Puffer wurde während des Laufs ersetzt", work_path) +
              std::string(kBufferKept);
  // A buffer that changed meanwhile (a mail the host appended, another file swapped in
  // under the name) is not replaced by what was read; /CHECK looks the same way.
  bool changed = !failure && !poll_target.Unchanged(poll_stat);
  if (!failure && !changed && !options.check) {
    const IoStatus replaced = ReplaceWithWorkFile(work_file, poll_target);
    changed = !replaced.ok() && !poll_target.Unchanged(poll_stat);
    if (!replaced.ok() && !changed)
      failure = Failure("Puffer kann nicht ersetzt werden", options.poll_buffer,
                        DosErrorText(replaced.error)) +
                std::string(kBufferKept) + ", Ergebnis in " + work_path;
  }
  if (changed) {
    failure = "Fehler: Puffer wurde während des Laufs geändert: " + options.poll_buffer +
              std::string(kBufferKept);
    complete = false;  // of no use now: the work file goes
  }
  // The tearlines of mails that went out: read again first, so that what a selection
  // screen wrote since the start stays.
  if (!failure && !options.check && options.no_repeat > 0 && counts.stamped > 0) {
    UpdatePickHistory(options.program_dir, options.no_repeat, [&](PickHistory& history) {
      history[HistoryList::kTearlines] = chooser.Recent();
    });
  }
  if (failure) {
    // A part of a result is of no use and may fill the disk: only a complete one stays.
    work.CloseQuietly();
    if (!complete) work_file.Remove();
    log.RunFailed(Utf8ToCp437(TerminalSafe(*failure)));
  }

  log.Finish();
  if (log_file) {
    try {
      log_file->Close();
    } catch (const WriteFailure& f) {
      log.GiveUp(f.message);
    }
  }

  hooks.EndProgress();
  if (failure) say(*failure);
  if (log.failed()) say(log.failure().empty() ? Failure(log_failed, log_path) : log.failure());
  if (!failure)
    console.WriteLine("Mails bearbeitet: " + std::to_string(counts.stamped) + "/" +
                      std::to_string(counts.total));
  return !failure;
}

}  // namespace kvn

// Faults injected into the real kelvan and boardmak, on real files in temporary
// directories:
// - a full disk: a file size limit (RLIMIT_FSIZE); the programs ignore SIGXFSZ
//   themselves, so that a write beyond the limit fails with EFBIG, as a write onto a full
//   disk fails (the limit is set with SIGXFSZ at its default, which would kill a program
//   that forgot);
// - read-only directories: a read-only bind mount in a private mount namespace, where the
//   system allows one (EROFS, as on a write-protected medium); otherwise permission bits,
//   with root running without the capabilities that override them;
// - read-only files (mode 0444) in writable directories, root again without those
//   capabilities;
// - blocked names: a directory where a file is to be written, a file where a directory
//   is expected, a directory that vanishes while the screen is up;
// - inputs that cannot be read: a directory or a FIFO where a file should be;
// - kill -9 at random moments of a long tearline run.
// After each case every original file is as it was (or, where the run succeeds, replaced
// whole), nothing half-written is left in its place, the user is told in German, and the
// exit code is the rules' one: 0 for the tearline module, the DOS number for the message
// writer and boardmak.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board_db_builder.h"
#include "test_support.h"
#include "tmux_driver.h"

namespace kvn {
namespace {

using test::Exists;
using test::ReadFile;
using test::RunOptions;
using test::RunResult;
using test::ShellQuote;
using test::TempDir;
using test::TmuxDriver;
using test::WriteFile;

// ---------------------------------------------------------------------------------------
// The directories of one case, and what they hold.

// A program directory, a host directory (XP), a working directory and a home, all fresh.
struct Dirs {
  Dirs() {
    for (const char* d : {"prog", "xp", "work", "home"})
      std::filesystem::create_directory(root / d);
  }
  std::string prog() const { return root.path() + "prog/"; }
  std::string xp() const { return root.path() + "xp/"; }
  std::string work() const { return root.path() + "work/"; }
  std::string home() const { return root.path() + "home/"; }

  // `text` with <root>, <prog>, <xp>, <work> and <home> replaced by the real paths.
  std::string Expand(std::string text) const {
    const std::pair<std::string, std::string> names[] = {{"<root>", root.path()},
                                                         {"<prog>", prog()},
                                                         {"<xp>", xp()},
                                                         {"<work>", work()},
                                                         {"<home>", home()}};
    for (const auto& [token, path] : names)
      for (std::size_t at; (at = text.find(token)) != std::string::npos;)
        text.replace(at, token.size(), path);
    return text;
  }
  std::vector<std::string> Expand(std::vector<std::string> texts) const {
    for (auto& t : texts) t = Expand(t);
    return texts;
  }

  TempDir root;
};

bool IsRegular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What a case puts in place of a file or directory before the run (or while the
// screen is up); whatever was there goes first.
enum class Thing { kNothing, kDirectory, kFifo, kFile };
struct Put {
  std::string path;  // with <...> names
  Thing thing;
};

void PutAll(const Dirs& d, const std::vector<Put>& puts) {
  for (const Put& put : puts) {
    std::string path = d.Expand(put.path);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::filesystem::remove_all(path);
    switch (put.thing) {
      case Thing::kNothing:
        break;
      case Thing::kDirectory:
        ASSERT_TRUE(std::filesystem::create_directory(path)) << path;
        break;
      case Thing::kFifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
        break;
      case Thing::kFile:
        WriteFile(path, "kein Verzeichnis");
        break;
    }
  }
}

// Every entry of `dir` with its content; directories and FIFOs by their kind. Two equal
// snapshots mean nothing was changed, added or left behind.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> entries;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st {};
      ::lstat((dir + name).c_str(), &st);
      entries[name] = S_ISREG(st.st_mode)   ? ReadFile(dir + name)
                      : S_ISDIR(st.st_mode) ? "<Verzeichnis>"
                                            : "<andere Datei>";
    }
    ::closedir(d);
  }
  return entries;
}

std::string Repeat(const std::string& piece, std::size_t at_least) {
  std::string out;
  while (out.size() < at_least) out += piece;
  return out;
}

// ---------------------------------------------------------------------------------------
// How a fault is put around a run.

struct Fault {
  std::optional<long> file_size_limit{};       // bytes
  std::vector<std::string> read_only{};        // directories, with <...> names
  std::vector<std::string> read_only_files{};  // made 0444, with <...> names
  // Permission bits hold for root, too: set by read_only_files as well.
  bool bits_hold = false;
};

enum class ReadOnlyMethod { kMountNamespace, kPermissionBits, kNone };

constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr const char* kUnshare = "/usr/bin/unshare";
// Root passes permission bits by these two capabilities; without them the bits hold.
constexpr const char* kDropOverride = "--bounding-set=-dac_override,-dac_read_search";

// Shell lines that bind-mount each directory read-only onto itself.
std::string MountReadOnly(const std::vector<std::string>& dirs) {
  std::string script;
  for (const auto& d : dirs) {
    const std::string q = ShellQuote(d);
    script += "mount --bind " + q + " " + q + " && mount -o remount,bind,ro " + q + " " + q +
              " || exit 98\n";
  }
  return script;
}

// The argv prefix that runs `sh -c script` with the read-only `method`.
std::vector<std::string> ShellUnder(ReadOnlyMethod method, const std::string& script) {
  std::vector<std::string> argv;
  if (method == ReadOnlyMethod::kMountNamespace) {
    argv = {kUnshare, "-m", "--propagation", "private"};
  } else if (method == ReadOnlyMethod::kPermissionBits && ::geteuid() == 0) {
    argv = {kSetpriv, kDropOverride};
  }
  argv.insert(argv.end(), {"/bin/sh", "-c", script, "sh"});
  return argv;
}

// Which way this machine offers, found once by trying to create a file in a directory
// made read-only.
ReadOnlyMethod ProbeReadOnly() {
  static const ReadOnlyMethod method = [] {
    TempDir probe;
    const std::string dir = probe.path() + "ro";
    std::filesystem::create_directory(dir);
    const std::string touch = "! touch " + ShellQuote(dir + "/x") + " 2>/dev/null";
    for (ReadOnlyMethod m : {ReadOnlyMethod::kMountNamespace, ReadOnlyMethod::kPermissionBits}) {
      std::string script = touch;
      if (m == ReadOnlyMethod::kMountNamespace) {
        script = MountReadOnly({dir}) + touch;
      } else {
        ::chmod(dir.c_str(), 0555);
      }
      std::vector<std::string> argv = ShellUnder(m, script);
      RunOptions o;
      o.args.assign(argv.begin() + 1, argv.end());
      if (test::RunProgram(argv[0], o).exit_code == 0 && !Exists(dir + "/x")) return m;
    }
    return ReadOnlyMethod::kNone;
  }();
  return method;
}

// Whether permission bits hold for the programs run here: always for a user, and for root
// when it can run without the capabilities that override them.
bool PermissionBitsHold() {
  static const bool hold = [] {
    if (::geteuid() != 0) return true;
    TempDir probe;
    const std::string file = probe.path() + "ro";
    WriteFile(file, "x");
    ::chmod(file.c_str(), 0444);
    RunOptions o;
    o.args = {kDropOverride, "/bin/sh", "-c", "! test -w " + ShellQuote(file)};
    return test::RunProgram(kSetpriv, o).exit_code == 0;
  }();
  return hold;
}

// Whether the read-only places of `fault` can be made on this machine.
bool CanMake(const Fault& fault) {
  return (fault.read_only.empty() || ProbeReadOnly() != ReadOnlyMethod::kNone) &&
         ((fault.read_only_files.empty() && !fault.bits_hold) || PermissionBitsHold());
}

// `program args` with the read-only directories and files of `fault` in place. With `limit_inside`
// the file size limit is set by the shell as well (for the terminal, where no RunOptions
// apply); otherwise the caller's RunOptions set it.
std::vector<std::string> Wrapped(const Dirs& d, const Fault& fault, const std::string& program,
                                 const std::vector<std::string>& args, bool limit_inside) {
  const ReadOnlyMethod method = fault.read_only.empty() ? ReadOnlyMethod::kNone : ProbeReadOnly();
  std::string script;
  if (method == ReadOnlyMethod::kMountNamespace) {
    // The working directory, too, is entered again through the read-only mount.
    script += MountReadOnly(d.Expand(fault.read_only)) + "cd \"$(pwd)\" || exit 97\n";
  }
  if (method == ReadOnlyMethod::kPermissionBits)
    for (const auto& dir : d.Expand(fault.read_only)) ::chmod(dir.c_str(), 0555);
  script += "exec ";
  if (limit_inside && fault.file_size_limit) {
    const std::string n = std::to_string(*fault.file_size_limit);
    script += "prlimit --fsize=" + n + ":" + n + " ";
  }
  script += "\"$@\"";
  std::vector<std::string> argv = ShellUnder(method, script);
  for (const auto& file : d.Expand(fault.read_only_files)) ::chmod(file.c_str(), 0444);
  const bool bits_hold = fault.bits_hold || !fault.read_only_files.empty();
  if (bits_hold && ::geteuid() == 0 && argv[0] != kSetpriv)
    argv.insert(argv.begin(), {kSetpriv, kDropOverride});
  argv.push_back(program);
  for (const auto& a : d.Expand(args)) argv.push_back(a);
  return argv;
}

// Runs a built program under `fault`, with `timeout` as a guard: a program that hangs
// is killed after 10 s (exit code -1, signal 9) instead of holding the test.
RunResult RunUnder(const Dirs& d, const std::string& name, const std::vector<std::string>& args,
                   const Fault& fault, const std::string& cwd,
                   const std::string& kelvan_dir = "<prog>") {
  const std::vector<std::string> argv =
      Wrapped(d, fault, test::BuiltProgram(name), args, /*limit_inside=*/false);
  RunOptions o;
  o.args = {"-s", "KILL", "10"};
  o.args.insert(o.args.end(), argv.begin(), argv.end());
  o.env["KELVAN_DIR"] = d.Expand(kelvan_dir);
  o.env["HOME"] = d.home();
  o.env["XP"] = d.xp();
  o.cwd = d.Expand(cwd);
  o.file_size_limit = fault.file_size_limit;
  return test::RunProgram("/usr/bin/timeout", o);
}

// ---------------------------------------------------------------------------------------
// Poll buffers.

const std::string kTeaLine = "--- Hello";
const std::string kDefaultTearline = "--- Signed by Kelvane 1.52 Pro";

// A body of `lines` text lines, the tearline and an origin line.
std::string Body(const std::string& tearline, int lines = 1) {
  std::string body;
  for (int i = 0; i < lines; ++i) body += i == 0 ? "Hi all\r\n" : "Noch eine Zeile Text.\r\n";
  return body + tearline + "\r\n * Origin: Home\r\n";
}

// A mail as the host writes it, LEN before MAILER.
std::string HostMail(const std::string& to, const std::string& body) {
  return "EMP: " + to + "\r\nLEN: " + std::to_string(body.size()) + "\r\nMAILER: Host 1.0\r\n\r\n" +
         body;
}

// The same mail stamped: the token on MAILER, LEN last in the header.
std::string StampedMail(const std::string& to, const std::string& body) {
  return "EMP: " + to + "\r\nMAILER: Host 1.0 KVN 1.52 Pro\r\nLEN: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

const std::string kNet = HostMail("hans@example.org", "--- Host 1.0\r\n");

// `pairs` times one stamped and one passed-through mail, before and after the rewrite.
struct PollPair {
  std::string old_buffer;
  std::string new_buffer;
  std::size_t pairs = 0;
};

PollPair MakePoll(std::size_t at_least, const std::string& tearline, int body_lines = 1) {
  const std::string in = HostMail("/BOARD/TEST", Body("--- Host 1.0", body_lines)) + kNet;
  const std::string out = StampedMail("/BOARD/TEST", Body(tearline, body_lines)) + kNet;
  PollPair p;
  p.pairs = (at_least + in.size() - 1) / in.size();
  for (std::size_t i = 0; i < p.pairs; ++i) {
    p.old_buffer += in;
    p.new_buffer += out;
  }
  return p;
}

// The console after the banner, its underline and the switch report, without the
// progress lines.
std::string ConsoleAfterReport(const std::string& out) {
  std::size_t at = 0;
  for (int line = 0; line < 3 && at != std::string::npos; ++line) at = out.find('\n', at) + 1;
  if (out.find("ACHTUNG") != std::string::npos) at = out.find('\n', at) + 1;
  std::string rest;
  for (std::size_t i = at; i < out.size();) {
    std::size_t end = out.find('\n', i);
    end = end == std::string::npos ? out.size() : end + 1;
    const std::string line = out.substr(i, end - i);
    if (line.rfind("Bearbeite Mail Nr: ", 0) != 0) rest += line;
    i = end;
  }
  return rest;
}

// ---------------------------------------------------------------------------------------
// The tearline module: every failure is a "Fehler: ..." line on standard error, exit
// code 0.

const std::string kKept = " - Puffer bleibt unverändert";
const std::string kWorkFull =
    "Fehler: Temp. Puffer kann nicht geschrieben werden: ~KELVAN.TMP (Schreibfehler)" + kKept +
    "\n";
std::string WorkNotMade(const std::string& reason) {
  return "Fehler: Temp. Puffer kann nicht angelegt werden: ~KELVAN.TMP (" + reason + ")" + kKept +
         "\n";
}
std::string NotOpened(const std::string& buffer, const std::string& reason) {
  return "Fehler: Puffer kann nicht geöffnet werden: " + buffer + " (" + reason + ")" + kKept +
         "\n";
}
std::string LogFailed(const std::string& reason) {
  return "Fehler: Logfile kann nicht geschrieben werden: <prog>KELVAN.LOG (" + reason + ")\n";
}

// The "Fehler:" lines of `console`, and the others.
std::pair<std::string, std::string> SplitFailures(const std::string& console) {
  std::string failures, rest;
  for (std::size_t i = 0; i < console.size();) {
    std::size_t end = console.find('\n', i);
    end = end == std::string::npos ? console.size() : end + 1;
    const std::string line = console.substr(i, end - i);
    (line.starts_with("Fehler: ") ? failures : rest) += line;
    i = end;
  }
  return {failures, rest};
}

TEST(FaultInjection, TearlineModule) {
  const PollPair poll = MakePoll(3 << 19, kTeaLine);  // beyond the 1 MiB write buffer
  const std::string default_buffer = MakePoll(3 << 19, kDefaultTearline).new_buffer;
  const std::string done = "Mails bearbeitet: " + std::to_string(poll.pairs) + "/" +
                           std::to_string(2 * poll.pairs) + "\n";
  const long new_size = static_cast<long>(poll.new_buffer.size());
  const std::string old_log = "Alter Eintrag\r\n";

  enum class Buffer { kOld, kNew, kNewDefaultTearline, kNotAFile };
  // A run that fails leaves no work file, unless it holds the complete result.
  enum class Work { kNone, kNewContent, kDirectory };
  struct Case {
    const char* what;
    std::vector<std::string> args = {"PUFFER", "/TL"};
    Fault fault{};
    std::vector<Put> put{};
    std::string buffer_path = "<work>PUFFER";  // holds the old buffer unless kNotAFile
    std::string old_log{};                     // KELVAN.LOG before the run
    bool log_same = false;  // the log stays exactly as it was (else: it only grows)
    std::string console;    // after the switch report, without the progress lines
    Buffer buffer = Buffer::kOld;
    Work work = Work::kNone;  // ~KELVAN.TMP afterwards
  };
  const Case cases[] = {
      // A full disk at several points of the work file: the poll buffer stays.
      {.what = "full disk before the first byte",
       .fault = {.file_size_limit = 0},
       .console = kWorkFull,
       .work = Work::kNone},
      {.what = "full disk in the middle, with log",
       .args = {"PUFFER", "/TL/LOG"},
       .fault = {.file_size_limit = new_size / 2},
       .old_log = old_log,
       .console = kWorkFull,
       .work = Work::kNone},
      {.what = "full disk one byte before the end (the last flush fails)",
       .fault = {.file_size_limit = new_size - 1},
       .console = kWorkFull,
       .work = Work::kNone},
      {.what = "full disk under /CHECK",
       .args = {"PUFFER", "/TL/CHECK"},
       .fault = {.file_size_limit = new_size / 2},
       .console = kWorkFull,
       .work = Work::kNone},
      // The log is already beyond the limit, the new buffer is not: the run goes on
      // without log, and the log keeps every old byte.
      {.what = "full disk at the log only",
       .args = {"PUFFER", "/TL/LOG"},
       .fault = {.file_size_limit = new_size + 4096},
       .old_log = Repeat(old_log, static_cast<std::size_t>(new_size) + 8192),
       .log_same = true,
       .console = LogFailed("Schreibfehler") + done,
       .buffer = Buffer::kNew},
      // Read-only and blocked places.
      {.what = "read-only working directory: no work file",
       .fault = {.read_only = {"<work>"}},
       .console = WorkNotMade("Zugriff verweigert")},
      {.what = "a directory named ~KELVAN.TMP",
       .put = {{"<work>~KELVAN.TMP", Thing::kDirectory}},
       .console = WorkNotMade("Zugriff verweigert"),
       .work = Work::kDirectory},
      // The buffer lies in the host's read-only directory, the work file beside the
      // program: the rewrite cannot take the buffer's place, and its result is kept.
      {.what = "read-only directory of the poll buffer",
       .args = {"<xp>PUFFER", "/TL"},
       .fault = {.read_only = {"<xp>"}},
       .buffer_path = "<xp>PUFFER",
       .console = "Fehler: Puffer kann nicht ersetzt werden: <xp>PUFFER (Zugriff verweigert)" +
                  kKept + ", Ergebnis in ~KELVAN.TMP\n",
       .work = Work::kNewContent},
      // A buffer the user may not write is not replaced, just as in a read-only directory.
      {.what = "read-only poll buffer",
       .fault = {.read_only_files = {"<work>PUFFER"}},
       .console = "Fehler: Puffer kann nicht ersetzt werden: PUFFER (Zugriff verweigert)" + kKept +
                  ", Ergebnis in ~KELVAN.TMP\n",
       .work = Work::kNewContent},
      {.what = "read-only poll buffer under /CHECK: it is not replaced anyway",
       .args = {"PUFFER", "/TL/CHECK"},
       .fault = {.read_only_files = {"<work>PUFFER"}},
       .console = done,
       .work = Work::kNewContent},
      {.what = "read-only program directory: no log",
       .args = {"PUFFER", "/TL/LOG"},
       .fault = {.read_only = {"<prog>"}},
       .console = LogFailed("Zugriff verweigert") + done,
       .buffer = Buffer::kNew},
      {.what = "a directory named KELVAN.LOG",
       .args = {"PUFFER", "/TL/LOG"},
       .put = {{"<prog>KELVAN.LOG", Thing::kDirectory}},
       .console = LogFailed("Zugriff verweigert") + done,
       .buffer = Buffer::kNew},
      // Poll buffers that cannot be read.
      {.what = "poll buffer is a directory",
       .put = {{"<work>PUFFER", Thing::kDirectory}},
       .console = NotOpened("PUFFER", "Zugriff verweigert"),
       .buffer = Buffer::kNotAFile},
      {.what = "poll buffer is a FIFO without writer",
       .put = {{"<work>PUFFER", Thing::kFifo}},
       .console = NotOpened("PUFFER", "Zugriff verweigert"),
       .buffer = Buffer::kNotAFile},
      {.what = "a file where the buffer's directory should be",
       .args = {"DATEI/PUFFER", "/TL"},
       .put = {{"<work>DATEI", Thing::kFile}},
       .buffer_path = "<work>DATEI/PUFFER",
       .console = NotOpened("DATEI/PUFFER", "Pfad nicht gefunden"),
       .buffer = Buffer::kNotAFile},
      {.what = "missing directory of the buffer",
       .args = {"FEHLT/PUFFER", "/TL"},
       .buffer_path = "<work>FEHLT/PUFFER",
       .console = NotOpened("FEHLT/PUFFER", "Datei nicht gefunden"),
       .buffer = Buffer::kNotAFile},
      // Files of the program that cannot be read: silent defaults, the run goes on.
      {.what = "KELVAN.TEA is a FIFO",
       .put = {{"<prog>KELVAN.TEA", Thing::kFifo}},
       .console = done,
       .buffer = Buffer::kNewDefaultTearline},
      {.what = "KELVAN.TEA is a directory",
       .put = {{"<prog>KELVAN.TEA", Thing::kDirectory}},
       .console = done,
       .buffer = Buffer::kNewDefaultTearline},
      {.what = "KELVAN.INI is a FIFO",
       .put = {{"<prog>KELVAN.INI", Thing::kFifo}},
       .console = done,
       .buffer = Buffer::kNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!CanMake(c.fault)) continue;
    Dirs d;
    WriteFile(d.prog() + "KELVAN.TEA", kTeaLine.substr(4) + "\r\n");
    const std::string buffer_path = d.Expand(c.buffer_path);
    if (c.buffer != Buffer::kNotAFile) WriteFile(buffer_path, poll.old_buffer);
    if (!c.old_log.empty()) WriteFile(d.prog() + "KELVAN.LOG", c.old_log);
    PutAll(d, c.put);

    const RunResult r = RunUnder(d, "kelvan", c.args, c.fault, "<work>");
    EXPECT_EQ(r.exit_code, 0);
    const auto [failures, rest] = SplitFailures(d.Expand(c.console));
    EXPECT_EQ(ConsoleAfterReport(r.out), rest);
    EXPECT_EQ(r.err, failures);

    // Large contents are compared without printing them.
    switch (c.buffer) {
      case Buffer::kOld:
        EXPECT_TRUE(ReadFile(buffer_path) == poll.old_buffer) << "the old buffer is damaged";
        break;
      case Buffer::kNew:
        EXPECT_TRUE(ReadFile(buffer_path) == poll.new_buffer) << "not the new buffer";
        break;
      case Buffer::kNewDefaultTearline:
        EXPECT_TRUE(ReadFile(buffer_path) == default_buffer) << "not the default tearline";
        break;
      case Buffer::kNotAFile:
        EXPECT_FALSE(IsRegular(buffer_path));
        break;
    }
    const std::string work = d.work() + "~KELVAN.TMP";
    switch (c.work) {
      case Work::kNone:
        EXPECT_FALSE(Exists(work));
        break;
      case Work::kNewContent:
        EXPECT_TRUE(ReadFile(work) == poll.new_buffer) << "the result is not in the work file";
        break;
      case Work::kDirectory:
        EXPECT_TRUE(IsDirectory(work));
        break;
    }
    EXPECT_FALSE(Exists(d.work() + "~KELVAN.BDY"));
    if (!c.old_log.empty()) {
      const std::string log = ReadFile(d.prog() + "KELVAN.LOG");
      if (c.log_same) {
        EXPECT_TRUE(log == c.old_log) << "the log has changed";
      } else {
        EXPECT_EQ(log.substr(0, c.old_log.size()), c.old_log) << "the old log lines are damaged";
      }
    }
  }
}

// kill -9 at random moments of a long run: the poll buffer is, byte for byte, either the
// old or the complete new one, and no body file is left. The work file may remain until
// the next run, which clears it.
pid_t StartTearlineRun(const Dirs& d) {
  std::vector<std::string> env_strings = {"KELVAN_DIR=" + d.prog(), "HOME=" + d.home(),
                                          "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = std::getenv(keep)) env_strings.push_back(std::string(keep) + "=" + v);
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string program = test::BuiltProgram("kelvan");
  std::string buffer = "PUFFER", mode = "/TL";
  char* argv[] = {program.data(), buffer.data(), mode.data(), nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (::chdir(d.work().c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(FaultInjection, KillNineDuringALongTearlineRun) {
  Dirs d;
  WriteFile(d.prog() + "KELVAN.TEA", kTeaLine.substr(4) + "\r\n");
  const PollPair poll = MakePoll(24 << 20, kTeaLine, 30);
  const std::string buffer = d.work() + "PUFFER";

  // One whole run first; its length bounds the random moments.
  WriteFile(buffer, poll.old_buffer);
  const auto start = std::chrono::steady_clock::now();
  const int status = WaitFor(StartTearlineRun(d));
  const auto whole = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(ReadFile(buffer) == poll.new_buffer) << "the whole run did not rewrite the buffer";

  std::mt19937 rng(20240611);
  const auto whole_us = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
  std::uniform_int_distribution<long> moment(0, whole_us + whole_us / 5);
  for (int round = 0; round < 12; ++round) {
    WriteFile(buffer, poll.old_buffer);
    const long delay = moment(rng);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) +
                 " us of " + std::to_string(whole_us));
    const pid_t pid = StartTearlineRun(d);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(pid, SIGKILL);
    WaitFor(pid);
    const std::string after = ReadFile(buffer);
    EXPECT_TRUE(after == poll.old_buffer || after == poll.new_buffer)
        << "the poll buffer is damaged: " << after.size() << " bytes";
    EXPECT_FALSE(Exists(d.work() + "~KELVAN.BDY"));
  }
  WriteFile(buffer, poll.old_buffer);
  const int last = WaitFor(StartTearlineRun(d));
  ASSERT_TRUE(WIFEXITED(last) && WEXITSTATUS(last) == 0);
  EXPECT_TRUE(ReadFile(buffer) == poll.new_buffer) << "the run after the kills failed";
  for (const auto& [name, content] : Snapshot(d.work()))
    EXPECT_EQ(name, "PUFFER") << "a leftover of a killed run stays";
}

// ---------------------------------------------------------------------------------------
// boardmak: every failure ends with the run-time error report and its DOS number.

const std::string kRead = "Lese Datei BRETTER.DB1....\n";
const std::string kWrite = "Schreibe Datei KELVAN.MAK.....\n";
const std::string kAllDone = kRead + kWrite + "All done !\n";

std::string MacroLines(const std::vector<std::string>& boards) {
  std::string out;
  for (const auto& b : boards) out += "A=" + b.substr(1) + ";S=0;T=0;O=0;\r\n";
  return out;
}

std::vector<std::string> ManyBoards(int n) {
  std::vector<std::string> boards;
  for (int i = 0; i < n; ++i) boards.push_back("A/BRETT/" + std::to_string(100000 + i));
  return boards;
}

const std::string kOldMak = "A=/ALT;S=3;T=1;O=2;\r\n";
const std::string kOldBak = "A=/SEHR/ALT;S=1;T=1;O=1;\r\n";

// What boardmak says first about an old macro file whose every line holds own values.
std::string ResetHint(const std::string& old_mak) {
  std::size_t lines = static_cast<std::size_t>(std::count(old_mak.begin(), old_mak.end(), '\n'));
  if (!old_mak.empty() && old_mak.back() != '\n') ++lines;
  return "Hinweis: " + std::to_string(lines) +
         " Zeilen mit eigenen Werten werden zurückgesetzt (alte Datei: KELVAN.BAK, boardmak "
         "--merge behält sie)\n";
}

TEST(FaultInjection, Boardmak) {
  const std::string mak_full =
      "Laufzeitfehler 101: Schreibfehler: <prog>KELVAN.MAK (beim Schreiben)";
  struct Case {
    const char* what;
    std::vector<std::string> boards = {"A/EINS"};
    std::string old_mak = kOldMak;  // KELVAN.BAK holds kOldBak before every run
    Fault fault{};
    std::vector<Put> put{};
    std::string kelvan_dir = "<prog>";
    int exit_code;
    std::string out;
    std::string err{};  // the report, without its line end
  };
  const Case cases[] = {
      // Full disk while the lines go out (beyond the write buffer), at the end of the new
      // file, and while the old file is kept as KELVAN.BAK: both old files stay.
      {.what = "full disk while KELVAN.MAK is written",
       .boards = ManyBoards(4000),
       .fault = {.file_size_limit = 4096},
       .exit_code = 101,
       .out = kRead + kWrite,
       .err = mak_full},
      {.what = "full disk at the end of KELVAN.MAK",
       .boards = ManyBoards(300),
       .fault = {.file_size_limit = 4096},
       .exit_code = 101,
       .out = kRead + kWrite,
       .err = mak_full},
      {.what = "full disk while KELVAN.BAK is written",
       .old_mak = Repeat(kOldMak, 8192),
       .fault = {.file_size_limit = 4096},
       .exit_code = 101,
       .out = kRead + kWrite,
       .err = "Laufzeitfehler 101: Schreibfehler: <prog>KELVAN.BAK (beim Schreiben)"},
      // The program directory read-only, or a file in its place.
      {.what = "read-only program directory",
       .fault = {.read_only = {"<prog>"}},
       .exit_code = 5,
       .out = kRead,
       .err = "Laufzeitfehler 5: Zugriff verweigert: <prog>KELVAN.MAK (beim Anlegen)"},
      {.what = "a file where the program directory should be",
       .put = {{"<root>DATEI", Thing::kFile}},
       .kelvan_dir = "<root>DATEI",
       .exit_code = 3,
       .out = kRead,
       .err = "Laufzeitfehler 3: Pfad nicht gefunden: <root>DATEI/KELVAN.MAK (beim Anlegen)"},
      // BRETTER.DB1 that cannot be read.
      {.what = "BRETTER.DB1 is a directory",
       .put = {{"<xp>BRETTER.DB1", Thing::kDirectory}},
       .exit_code = 5,
       .out = kRead,
       .err = "Laufzeitfehler 5: Zugriff verweigert: <xp>BRETTER.DB1 (beim Öffnen)"},
      {.what = "BRETTER.DB1 is a FIFO",
       .put = {{"<xp>BRETTER.DB1", Thing::kFifo}},
       .exit_code = 5,
       .out = kRead,
       .err = "Laufzeitfehler 5: Zugriff verweigert: <xp>BRETTER.DB1 (beim Öffnen)"},
      // Read-only files in a writable directory are not replaced either.
      {.what = "read-only KELVAN.MAK",
       .fault = {.read_only_files = {"<prog>KELVAN.MAK"}},
       .exit_code = 5,
       .out = kRead,
       .err = "Laufzeitfehler 5: Zugriff verweigert: <prog>KELVAN.MAK (beim Anlegen)"},
      {.what = "read-only KELVAN.BAK",
       .fault = {.read_only_files = {"<prog>KELVAN.BAK"}},
       .exit_code = 5,
       .out = kRead + kWrite,
       .err = "Laufzeitfehler 5: Zugriff verweigert: <prog>KELVAN.BAK (beim Anlegen)"},
      // boardmak only reads the host directory: read-only, it is no obstacle.
      {.what = "read-only host directory",
       .fault = {.read_only = {"<xp>"}},
       .exit_code = 0,
       .out = kAllDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!CanMake(c.fault)) continue;
    Dirs d;
    WriteFile(d.xp() + "BRETTER.DB1", test::BoardsDb(c.boards).bytes());
    WriteFile(d.prog() + "KELVAN.MAK", c.old_mak);
    WriteFile(d.prog() + "KELVAN.BAK", kOldBak);
    PutAll(d, c.put);
    const auto prog_before = Snapshot(d.prog());
    const auto xp_before = Snapshot(d.xp());

    const RunResult r = RunUnder(d, "boardmak", {}, c.fault, "<home>", c.kelvan_dir);
    EXPECT_EQ(r.exit_code, c.exit_code);
    // A program directory that is none holds no old macro file to warn about.
    EXPECT_EQ(r.out, (c.kelvan_dir == "<prog>" ? ResetHint(c.old_mak) : "") + c.out);
    EXPECT_EQ(r.err, c.err.empty() ? "" : d.Expand(c.err) + "\n");
    EXPECT_EQ(Snapshot(d.xp()), xp_before);
    if (c.exit_code != 0) {
      EXPECT_EQ(Snapshot(d.prog()), prog_before) << "the program directory has changed";
    } else {
      EXPECT_EQ(Snapshot(d.prog()),
                (std::map<std::string, std::string>{{"KELVAN.BAK", c.old_mak},
                                                    {"KELVAN.MAK", MacroLines(c.boards)}}));
    }
  }
}

// What killed runs left is cleared by the next run that writes the same file: the
// temporaries beside a replaced file and an old work file, whatever its mode and owner.
// What a running process holds stays, and a work file held so still stops the run.
TEST(FaultInjection, LeftoversOfKilledRuns) {
  if (!PermissionBitsHold()) GTEST_SKIP() << "Rechte lassen sich hier nicht erzwingen";
  const std::string stamped = "Mails bearbeitet: 1/2\n";
  struct Leftover {
    std::string path;  // with <...> names
    mode_t mode = 0600;
    uid_t owner = 0;  // 0: the user running the test
  };
  struct Case {
    const char* what;
    std::string program = "kelvan";
    std::vector<std::string> args = {"PUFFER", "/TL"};
    std::vector<Leftover> left{};     // unheld: gone after the run
    std::vector<std::string> held{};  // held by the test while the run goes: they stay
    std::vector<std::string> kept{};  // no temporaries of the file written: they stay
    std::string out;                  // the console after the switch report, or stdout
  } cases[] = {
      {.what = "old work file, read-only", .left = {{"<work>~KELVAN.TMP", 0444}}, .out = stamped},
      {.what = "old work file of another user that this one may not even read",
       .left = {{"<work>~KELVAN.TMP", 0000, 12345}},
       .out = stamped},
      {.what = "a /CHECK run after a /CHECK run on a read-only buffer",
       .args = {"PUFFER", "/TL/CHECK"},
       .left = {{"<work>~KELVAN.TMP", 0444}},
       .out = stamped},
      {.what = "work file held by a running run",
       .held = {"<work>~KELVAN.TMP"},
       .out = "Fehler: Temp. Puffer ist belegt: ~KELVAN.TMP (von einem anderen Lauf benutzt)" +
              kKept + "\n"},
      {.what = "temporaries of KELVAN.MAK and KELVAN.BAK",
       .program = "boardmak",
       .args = {},
       .left = {{"<prog>.KELVAN.MAK.aB3xYz"}, {"<prog>.KELVAN.BAK.Q1w2E3", 0000, 12345}},
       .held = {"<prog>.KELVAN.MAK.Held00"},
       .kept = {"<prog>.KELVAN.MAK.backup1", "<prog>.KELVAN.INI.aB3xYz"},
       .out = ResetHint(kOldMak) + kAllDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (::geteuid() != 0 &&
        std::any_of(c.left.begin(), c.left.end(), [](const Leftover& l) { return l.owner != 0; }))
      continue;
    Dirs d;
    WriteFile(d.prog() + "KELVAN.TEA", kTeaLine.substr(4) + "\r\n");
    const std::string old_buffer = HostMail("/BOARD/TEST", Body("--- Host 1.0")) + kNet;
    WriteFile(d.work() + "PUFFER", old_buffer);
    WriteFile(d.xp() + "BRETTER.DB1", test::BoardsDb({"A/EINS"}).bytes());
    WriteFile(d.prog() + "KELVAN.MAK", kOldMak);
    for (const Leftover& l : c.left) {
      const std::string path = d.Expand(l.path);
      WriteFile(path, "halb");
      if (l.owner != 0) {
        ASSERT_EQ(::chown(path.c_str(), l.owner, l.owner), 0);
      }
      ::chmod(path.c_str(), l.mode);
    }
    std::vector<int> locks;  // closed after the run
    for (const std::string& h : d.Expand(c.held)) {
      WriteFile(h, "in Arbeit");
      locks.push_back(::open(h.c_str(), O_RDONLY | O_CLOEXEC));
      EXPECT_EQ(::flock(locks.back(), LOCK_EX | LOCK_NB), 0) << h;
    }
    for (const std::string& k : d.Expand(c.kept)) WriteFile(k, "fremd");

    // Root, too, runs without the capabilities that pass permission bits.
    const RunResult r = RunUnder(d, c.program, c.args, {.bits_hold = true}, "<work>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(c.program == "kelvan" ? ConsoleAfterReport(r.out) + r.err : r.out, c.out);
    for (const Leftover& l : c.left) {
      const std::string path = d.Expand(l.path);
      EXPECT_FALSE(Exists(path) && ReadFile(path) == "halb") << l.path;
    }
    for (const std::string& h : d.Expand(c.held)) EXPECT_EQ(ReadFile(h), "in Arbeit") << h;
    for (const std::string& k : d.Expand(c.kept)) EXPECT_EQ(ReadFile(k), "fremd") << k;
    for (int fd : locks) ::close(fd);
  }
}

// ---------------------------------------------------------------------------------------
// The interactive mode. Its writer ends the program on a failure, with the run-time error
// report on standard error and the DOS number as exit code; the list saves (F10) tell the
// user in a message box and go on.

const std::string kBody = "Hallo,\r\ndies ist ein Test.\r\n";
const std::string kOldOrigin = "Alte Origin\r\n";
const std::string kIni = "UseTagLine = Yes\r\nFreeLine = Yes\r\nTagHighLight = No\r\n";
const std::string kSignatures = "#SIGNATUR Normal\r\nGruss\r\nHans\r\n#END\r\n";

std::string Lines(const std::string& prefix, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += prefix + " " + std::to_string(i) + "\r\n";
  return s;
}

// The program's files, a message and an old ORIGIN.KVN.
void ArrangeInteractive(const Dirs& d, const std::string& message_path, const std::string& message,
                        const std::string& ini, const std::string& origins) {
  WriteFile(d.prog() + "KELVAN.INI", ini);
  WriteFile(d.prog() + "KELVAN.SIG", kSignatures);
  WriteFile(d.prog() + "KELVAN.NMS", kSignatures);
  WriteFile(d.prog() + "KELVAN.TAG", Lines("Tagline", 3));
  WriteFile(d.prog() + "KELVAN.ORG", origins);
  WriteFile(d.xp() + "ORIGIN.KVN", kOldOrigin);
  WriteFile(message_path, message);
}

std::unique_ptr<TmuxDriver> StartScreen(const Dirs& d, const Fault& fault,
                                        const std::string& message_path) {
  std::map<std::string, std::string> env = {
      {"KELVAN_DIR", d.prog()}, {"HOME", d.home()}, {"XP", d.xp()}, {"LANG", "C.UTF-8"}};
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = std::getenv(keep)) env[keep] = v;
  const std::vector<std::string> argv =
      Wrapped(d, fault, test::BuiltProgram("kelvan"), {message_path}, /*limit_inside=*/true);
  // Wide enough that a report with a long temporary path stays on one line.
  return std::make_unique<TmuxDriver>(
      d.root.path(), argv[0], std::vector<std::string>(argv.begin() + 1, argv.end()), env, 200, 25);
}

bool ScreenHasLine(TmuxDriver& tmux, const std::string& wanted) {
  for (std::string row : tmux.Screen()) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (row == wanted) return true;
  }
  return false;
}

TEST(FaultInjection, MessageWriter) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  const std::string no_origin =
      "Laufzeitfehler 3: Pfad nicht gefunden: <xp>ORIGIN.KVN (beim Anlegen)";
  struct Case {
    const char* what;
    bool netmail = false;
    std::string message_dir = "<xp>";
    std::string body = kBody;
    std::string origin = "Erste Origin";
    std::string extra_ini{};
    Fault fault{};
    std::vector<Put> put{};
    std::vector<Put> on_screen{};  // done while the screen is up (no fast run), then OK
    int exit_code;
    std::string report{};    // the run-time error report, on the screen after the end
    std::string finished{};  // exit code 0: the finished message
  };
  const Case cases[] = {
      // Full disk at the message, and at ORIGIN.KVN once the message is complete.
      {.what = "echomail, full disk in the message",
       .body = Repeat("Eine lange Zeile im Text der Nachricht.\r\n", 8192),
       .fault = {.file_size_limit = 4096},
       .exit_code = 101,
       .report = "Laufzeitfehler 101: Schreibfehler: <xp>MSG.TXT (beim Schreiben)"},
      {.what = "echomail, full disk in ORIGIN.KVN",
       .body = "Hi\r\n",
       .origin = std::string(80, 'O'),
       .fault = {.file_size_limit = 40},
       .exit_code = 101,
       .report = "Laufzeitfehler 101: Schreibfehler: <xp>ORIGIN.KVN (beim Schreiben)"},
      {.what = "netmail, full disk before the first byte",
       .netmail = true,
       .fault = {.file_size_limit = 0},
       .exit_code = 101,
       .report = "Laufzeitfehler 101: Schreibfehler: <xp>MSG.TXT (beim Schreiben)"},
      // Read-only directories.
      {.what = "echomail, read-only host directory, the message elsewhere",
       .message_dir = "<work>",
       .fault = {.read_only = {"<xp>"}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <xp>ORIGIN.KVN (beim Anlegen)"},
      {.what = "echomail, read-only directory of the message",
       .message_dir = "<work>",
       .fault = {.read_only = {"<work>"}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <work>MSG.TXT (beim Anlegen)"},
      // Read-only files in writable directories.
      {.what = "echomail, read-only message file",
       .fault = {.read_only_files = {"<xp>MSG.TXT"}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <xp>MSG.TXT (beim Anlegen)"},
      {.what = "echomail, read-only ORIGIN.KVN",
       .fault = {.read_only_files = {"<xp>ORIGIN.KVN"}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <xp>ORIGIN.KVN (beim Anlegen)"},
      {.what = "netmail in a read-only host directory",
       .netmail = true,
       .fault = {.read_only = {"<xp>"}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <xp>MSG.TXT (beim Anlegen)"},
      // Blocked names, and a host directory that goes away while the user chooses.
      {.what = "a directory named ORIGIN.KVN",
       .put = {{"<xp>ORIGIN.KVN", Thing::kDirectory}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <xp>ORIGIN.KVN (beim Umbenennen)"},
      {.what = "host directory removed while the screen is up",
       .message_dir = "<work>",
       .on_screen = {{"<xp>", Thing::kNothing}},
       .exit_code = 3,
       .report = no_origin},
      {.what = "a file in place of the host directory while the screen is up",
       .message_dir = "<work>",
       .on_screen = {{"<xp>", Thing::kFile}},
       .exit_code = 3,
       .report = no_origin},
      // The checked macro file reader.
      {.what = "KELVAN.MAK is a directory",
       .put = {{"<prog>KELVAN.MAK", Thing::kDirectory}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <prog>KELVAN.MAK (beim Lesen)"},
      {.what = "KELVAN.MAK is a FIFO",
       .put = {{"<prog>KELVAN.MAK", Thing::kFifo}},
       .exit_code = 5,
       .report = "Laufzeitfehler 5: Zugriff verweigert: <prog>KELVAN.MAK (beim Öffnen)"},
      // The silent readers: files that cannot be read count as read up to their failure
      // (empty), and a box file that cannot be opened gives the fallback address.
      {.what = "echomail, signature, tagline and origin files are FIFOs",
       .put = {{"<prog>KELVAN.SIG", Thing::kFifo},
               {"<prog>KELVAN.TAG", Thing::kFifo},
               {"<prog>KELVAN.ORG", Thing::kFifo}},
       .exit_code = 0,
       .finished = kBody},
      {.what = "netmail with origin, the box file is a FIFO",
       .netmail = true,
       .extra_ini = "SetNMOrigin = Yes\r\n",
       .put = {{"<xp>POINT.BFG", Thing::kFifo}},
       .exit_code = 0,
       .finished =
           kBody + "Gruss\r\nHans\r\n... Tagline 1\r\n\r\n * Origin: Erste Origin (Unknown)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!CanMake(c.fault)) continue;
    Dirs d;
    const std::string message_path = d.Expand(c.message_dir) + "MSG.TXT";
    const std::string message =
        (c.netmail ? "$KVN-NM 2:240/5\r\n" : "$KVN-EM /ECHO/TEST\r\n") + c.body;
    const std::string fast = !c.on_screen.empty() ? ""
                             : c.netmail          ? "FastRunNM = Yes\r\n"
                                                  : "FastRunEM = Yes\r\n";
    ArrangeInteractive(d, message_path, message, kIni + fast + c.extra_ini, c.origin + "\r\n");
    PutAll(d, c.put);
    std::map<std::string, std::string> expected[] = {Snapshot(d.prog()), Snapshot(d.xp()),
                                                     Snapshot(d.work())};

    auto tmux = StartScreen(d, c.fault, message_path);
    if (!c.on_screen.empty()) {
      ASSERT_TRUE(tmux->WaitForText("Signatur-Preview")) << tmux->ScreenText();
      PutAll(d, c.on_screen);
      tmux->SendKeys({"K"});
    }
    EXPECT_EQ(tmux->WaitForExit(), c.exit_code) << tmux->ScreenText();
    if (c.exit_code != 0) {
      const std::string report = d.Expand(c.report);
      EXPECT_TRUE(test::WaitUntil([&] { return ScreenHasLine(*tmux, report); }))
          << report << "\n"
          << tmux->ScreenText();
      EXPECT_EQ(ReadFile(message_path), message);
    } else {
      EXPECT_EQ(ReadFile(message_path), c.finished);
      expected[c.message_dir == "<xp>" ? 1 : 2]["MSG.TXT"] = c.finished;
    }
    // Nothing else changed, nothing left behind; the host directory that went away is
    // not looked at.
    EXPECT_EQ(Snapshot(d.prog()), expected[0]);
    if (c.on_screen.empty()) {
      EXPECT_EQ(Snapshot(d.xp()), expected[1]);
    }
    EXPECT_EQ(Snapshot(d.work()), expected[2]);
  }
}

// The interactive start with inputs that cannot be read: it ends before the screen with
// a line about the message or about KELVAN.INI, and the message stays.
TEST(FaultInjection, InteractiveInputsThatCannotBeRead) {
  struct Case {
    const char* what;
    std::vector<Put> put;
    bool no_ini;
  } cases[] = {
      {"message file is a FIFO", {{"<xp>MSG.TXT", Thing::kFifo}}, false},
      {"message file is a directory", {{"<xp>MSG.TXT", Thing::kDirectory}}, false},
      {"KELVAN.INI is a FIFO", {{"<prog>KELVAN.INI", Thing::kFifo}}, true},
      {"KELVAN.INI is a directory", {{"<prog>KELVAN.INI", Thing::kDirectory}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dirs d;
    ArrangeInteractive(d, d.xp() + "MSG.TXT", "$KVN-EM /ECHO/TEST\r\n" + kBody, kIni,
                       "Erste Origin\r\n");
    PutAll(d, c.put);
    const auto before = Snapshot(d.xp());
    const RunResult r = RunUnder(d, "kelvan", {"<xp>MSG.TXT"}, {}, "<work>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.no_ini ? "Gesucht: " + d.prog() +
                                    "KELVAN.INI\nDatei KELVAN.INI nicht gefunden - Enter zum "
                                    "Beenden\n"
                              : "Fehler: Nachricht kann nicht geöffnet werden: " + d.xp() +
                                    "MSG.TXT (Zugriff verweigert)\n");
    EXPECT_EQ(Snapshot(d.xp()), before);
  }
}

// The characters of a screen row, one UTF-8 sequence each.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (char ch : row) {
    if (cells.empty() || (static_cast<unsigned char>(ch) & 0xC0) != 0x80) cells.emplace_back();
    cells.back() += ch;
  }
  return cells;
}

// The text inside the message box titled "Fehler", its lines joined by blanks, without
// its button.
std::string MessageBoxText(TmuxDriver& tmux) {
  const std::vector<std::string> rows = tmux.Screen();
  std::size_t top = 0, left = 0;
  for (; top < rows.size(); ++top) {
    const std::vector<std::string> cells = Cells(rows[top]);
    const auto title = rows[top].find(" Fehler ");
    if (title == std::string::npos) continue;
    for (left = Cells(rows[top].substr(0, title)).size(); left > 0 && cells[left] != "╔";) --left;
    break;
  }
  std::string text;
  for (std::size_t r = top + 1; r < rows.size(); ++r) {
    const std::vector<std::string> cells = Cells(rows[r]);
    if (left >= cells.size() || cells[left] == "╚") break;
    std::string line;
    for (std::size_t c = left + 1; c < cells.size() && cells[c] != "║"; ++c) line += cells[c];
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty() || line.find("OK") != std::string::npos) continue;
    text += (text.empty() ? "" : " ") + line;
  }
  return text;
}

// F10 with a full disk or a read-only program directory: the old list file stays, the
// user reads why in a message box, and the screen goes on.
TEST(FaultInjection, ListSaves) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // to the list, then F10
    std::string file;
    Fault fault;
    std::string reason;
  } cases[] = {
      {.what = "full disk while KELVAN.TAG is saved",
       .keys = {"Tab", "F10"},
       .file = "KELVAN.TAG",
       .fault = {.file_size_limit = 1024},
       .reason = "Schreibfehler, Fehler 101"},
      {.what = "full disk while KELVAN.ORG is saved",
       .keys = {"Tab", "Tab", "F10"},
       .file = "KELVAN.ORG",
       .fault = {.file_size_limit = 1024},
       .reason = "Schreibfehler, Fehler 101"},
      {.what = "read-only program directory",
       .keys = {"Tab", "F10"},
       .file = "KELVAN.TAG",
       .fault = {.read_only = {"<prog>"}},
       .reason = "Zugriff verweigert, Fehler 5"},
      {.what = "read-only KELVAN.TAG",
       .keys = {"Tab", "F10"},
       .file = "KELVAN.TAG",
       .fault = {.read_only_files = {"<prog>KELVAN.TAG"}},
       .reason = "Zugriff verweigert, Fehler 5"},
      {.what = "read-only KELVAN.ORG",
       .keys = {"Tab", "Tab", "F10"},
       .file = "KELVAN.ORG",
       .fault = {.read_only_files = {"<prog>KELVAN.ORG"}},
       .reason = "Zugriff verweigert, Fehler 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!CanMake(c.fault)) continue;
    Dirs d;
    const std::string message = "$KVN-EM /ECHO/TEST\r\n" + kBody;
    ArrangeInteractive(d, d.xp() + "MSG.TXT", message, kIni, Lines("Origin", 200));
    WriteFile(d.prog() + "KELVAN.TAG", Lines("Tagline", 200));
    const auto prog_before = Snapshot(d.prog());
    const auto xp_before = Snapshot(d.xp());

    auto tmux = StartScreen(d, c.fault, d.xp() + "MSG.TXT");
    ASSERT_TRUE(tmux->WaitForText("Signatur-Preview")) << tmux->ScreenText();
    tmux->SendKeys(c.keys);
    const std::string expected = "Die Datei " + d.prog() + c.file +
                                 " konnte nicht gespeichert werden (" + c.reason +
                                 "). Die alte Datei ist unverändert, die Liste bleibt im "
                                 "Speicher erhalten.";
    // The box may be caught half drawn: wait for its whole text, then compare.
    test::WaitUntil([&] { return MessageBoxText(*tmux) == expected; });
    EXPECT_EQ(MessageBoxText(*tmux), expected) << tmux->ScreenText();
    tmux->SendKeys({"Enter"});  // OK closes the box; Esc then leaves without writing
    tmux->SendKeys({"Escape"});
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
    EXPECT_EQ(Snapshot(d.prog()), prog_before);
    EXPECT_EQ(Snapshot(d.xp()), xp_before);
  }
}

}  // namespace
}  // namespace kvn

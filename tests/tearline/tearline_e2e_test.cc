// The real kelvan in tearline mode on real poll buffers in a temporary directory:
// console, poll buffer, work file and log, on the good paths and on every way out.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/dos_error.h"
#include "platform/unique_fd.h"
#include "test_support.h"
#include "trace_mail.h"

namespace kvn {
namespace {

using test::Exists;
using test::ReadFile;
using test::RunOptions;
using test::RunProgram;
using test::TempDir;
using test::WriteFile;

// Compared with the first kBanner.size() characters of standard output, so the closing newline
// belongs to the check.
const std::string kBanner = "Kelvane 1.52 Pro Tearlinemodul by the Kelvane team\n";
const std::string& kTrace = test::kTraceMail;
const std::string& kTraceOut = test::kTraceMailOut;
// A mail to an address with '@', which the rewrite passes through unchanged and leaves out of the
// log. LEN counts body bytes: "--- Host 1.0" is 12, and CR LF makes 14.
const std::string kNet =
    "EMP: hans@example.org\r\nLEN: 14\r\nMAILER: Host 1.0\r\n\r\n--- Host 1.0\r\n";

// One block of KELVAN.LOG, taken apart: the poll buffer it names, its stamp, and the
// lines between the empty line under the header and the closing empty line.
struct LogBlock {
  // Kept as the raw bytes of the log, so a name with an umlaut is in CP437 here, not in UTF-8.
  std::string buffer;
  std::string stamp;
  std::vector<std::string> lines;
};

// Blocks of `log`; a block whose underline, empty lines or line ends are wrong ends the
// parse with a failed expectation.
std::vector<LogBlock> ParseLog(const std::string& log) {
  // The text is split at CR LF first, then the lines are grouped into blocks. ADD_FAILURE does not
  // leave the function, so the blocks read before a fault are still returned, and callers assert
  // their number before they index.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < log.size();) {
    const std::size_t end = log.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF at the end of the log";
      break;
    }
    lines.push_back(log.substr(at, end - at));
    at = end + 2;
  }
  // 0x8E is the capital A umlaut in CP437, the character set of the log.
  const std::string head =
      "\x8E"
      "nderungen im Pollpaket ";
  std::vector<LogBlock> blocks;
  for (std::size_t i = 0; i < lines.size();) {
    const std::string& header = lines[i];
    // The last " am " is taken, because the stamp after it holds none while the path before it
    // might.
    const std::size_t am = header.rfind(" am ");
    // rfind with position 0 tests for a prefix. The check on i + 2 stands before the accesses to
    // lines[i + 1] and lines[i + 2] and keeps them in range. The underline needs one 0xC4 for each
    // byte of the header.
    if (header.rfind(head, 0) != 0 || am == std::string::npos || i + 2 >= lines.size() ||
        lines[i + 1] != std::string(header.size(), '\xC4') || !lines[i + 2].empty()) {
      ADD_FAILURE() << "no block header at line " << i << ": " << header;
      break;
    }
    LogBlock block{header.substr(head.size(), am - head.size()), header.substr(am + 4), {}};
    // Skips the header, the underline and the empty line, then collects up to the next empty line
    // or the end of the log.
    for (i += 3; i < lines.size() && !lines[i].empty(); ++i) block.lines.push_back(lines[i]);
    ++i;  // the closing empty line
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// "d.m.yyyy hh:mm:ss" with day and month of one or two digits.
bool IsLogStamp(const std::string& stamp) {
  int day, month, year, hour, minute, second;
  char rest;
  // The trailing %c catches anything after the seconds: a plain stamp converts six fields, and one
  // more character makes it seven, which is refused.
  if (std::sscanf(stamp.c_str(), "%d.%d.%d %d:%d:%d%c", &day, &month, &year, &hour, &minute,
                  &second, &rest) != 6)
    return false;
  char again[32];
  // Printing the numbers again and comparing finds wrong padding that sscanf accepts: "05.3.1997
  // 09:04:07" comes back as "5.3.1997 09:04:07" and differs, as does an hour written with one
  // digit.
  std::snprintf(again, sizeof again, "%d.%d.%04d %02d:%02d:%02d", day, month, year, hour, minute,
                second);
  return stamp == again && day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// Runs the built program in directories of the test's own: program_ holds settings, tearlines, log
// and history, work_ is the current directory with the buffer and work files, and home_ stands in
// for HOME. Googletest makes a new fixture for each test, so log and history carry over between
// the runs of one test but not from test to test.
class TearlineE2eTest : public ::testing::Test {
 protected:
  // With a single line in the file the choice of tearline is settled, so tests can expect "---
  // Hello" literally. Tests that need other tearlines overwrite or remove the file before their
  // run.
  void SetUp() override { WriteFile(program_ / "KELVAN.TEA", "Hello\r\n"); }

  // Exit code 0 is expected here for failing runs too, so a test tells success from failure by
  // r.err and the files left behind. size_limit caps the size of files the run may write, which
  // stands in for a full disk; the test's own WriteFile calls are not under it.
  test::RunResult Kelvan(std::vector<std::string> args, std::optional<long> size_limit = {}) {
    RunOptions o;
    o.args = std::move(args);
    o.env["KELVAN_DIR"] = program_.path();
    o.env["HOME"] = home_.path();
    o.cwd = work_.path();
    o.file_size_limit = size_limit;
    test::RunResult r = RunProgram(test::BuiltProgram("kelvan"), o);
    EXPECT_EQ(r.exit_code, 0);
    return r;
  }

  // The line of a buffer the rewrite does not understand.
  static std::string NotUnderstood(const std::string& why) {
    return "Fehler: Puffer nicht verstanden: PUFFER (" + why + ") - Puffer bleibt unverändert\n";
  }

  // The console after the banner, its underline and the switch report.
  static std::string AfterReport(const std::string& out) {
    // Each step moves just past the next newline, and a run with a warning prints one line more.
    // If a newline is missing, npos + 1 wraps to 0, so substr still gets a valid position and the
    // comparison in the test fails instead of throwing.
    std::size_t at = 0;
    for (int line = 0; line < 3; ++line) at = out.find('\n', at) + 1;
    if (out.find("ACHTUNG") != std::string::npos) at = out.find('\n', at) + 1;
    return out.substr(at);
  }

  std::string Buffer() { return ReadFile(work_ / "PUFFER"); }

  TempDir program_, home_, work_;
};

TEST_F(TearlineE2eTest, TraceOfOneMailWithItsLog) {
  WriteFile(work_ / "PUFFER", kTrace);
  const auto r = Kelvan({"PUFFER", "/TL/LOG"});
  EXPECT_EQ(r.out.substr(0, kBanner.size()), kBanner);
  EXPECT_EQ(AfterReport(r.out), "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n");
  EXPECT_EQ(Buffer(), kTraceOut);
  EXPECT_FALSE(Exists(work_ / "~KELVAN.TMP"));
  EXPECT_FALSE(Exists(work_ / "~KELVAN.BDY"));

  const std::string log = ReadFile(program_ / "KELVAN.LOG");
  const std::vector<LogBlock> blocks = ParseLog(log);
  // An assertion, not an expectation: the lines below index blocks[0].
  ASSERT_EQ(blocks.size(), 1u) << log;
  EXPECT_EQ(blocks[0].buffer, "PUFFER");
  EXPECT_TRUE(IsLogStamp(blocks[0].stamp)) << blocks[0].stamp;
  EXPECT_EQ(blocks[0].lines, (std::vector<std::string>{"An: /BOARD/TEST", "    --- Hello"}));
  // Byte for byte, the stamp put in.
  const std::string header =
      "\x8E"
      "nderungen im Pollpaket PUFFER am " +
      blocks[0].stamp;
  // The time of the run can't be known beforehand, so the stamp is taken from the log itself after
  // IsLogStamp has checked its form. Everything else, underline length included, is spelled out.
  EXPECT_EQ(log, header + "\r\n" + std::string(header.size(), '\xC4') +
                     "\r\n\r\nAn: /BOARD/TEST\r\n    --- Hello\r\n\r\n");
}

TEST_F(TearlineE2eTest, TableOfBuffers) {
  // LEN 9 is "--- sig" (7) plus CR LF. The expected output gains the token in MAILER but keeps
  // body and LEN, since a new tearline would change the signed text.
  const std::string signed_mail =
      "EMP: /B\r\nSIGNED: PGP\r\nMAILER: M\r\nLEN: 9\r\n\r\n--- sig\r\n";
  // Two counts appear in the expected text. The progress number counts stamped mails, so the third
  // mail of StampedPassedStamped is number 2, while "Mail 2" in an error counts passed-through
  // mails as well. A board mail gets its progress number before its LEN is judged, which is why
  // NoLen shows number 2 and then the error.
  const struct {
    const char* name;
    std::string in;
    std::string out;      // empty: the buffer stays as it was
    std::string console;  // progress and summary on standard output, then the error line
  } cases[] = {
      {"Empty", "", "", "Mails bearbeitet: 0/0\n"},
      {"OnlyPassedThrough", kNet + kNet, kNet + kNet, "Mails bearbeitet: 0/2\n"},
      {"SecondRun", kTraceOut, kTraceOut, "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n"},
      {"Signed", signed_mail,
       "EMP: /B\r\nSIGNED: PGP\r\nMAILER: M KVN 1.52 Pro\r\nLEN: 9\r\n\r\n--- sig\r\n",
       "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n"},
      {"StampedPassedStamped", kTrace + kNet + kTrace, kTraceOut + kNet + kTraceOut,
       "Bearbeite Mail Nr: 2\nMails bearbeitet: 2/3\n"},
      {"NoLen", kTrace + "EMP: /B\r\n\r\nText\r\n", "",
       "Bearbeite Mail Nr: 2\n" + NotUnderstood("Mail 2 hat keine LEN-Zeile")},
      {"LenNotANumber", kNet + "EMP: a@b\r\nLEN: zwölf\r\n\r\n", "",
       NotUnderstood("Mail 2: LEN ist keine gültige Länge")},
      {"LenNegative", "EMP: /B\r\nLEN: -5\r\n\r\n", "",
       "Bearbeite Mail Nr: 1\n" + NotUnderstood("Mail 1: LEN ist keine gültige Länge")},
      {"LenBeyondTheEnd", "EMP: a@b\r\nLEN: 500\r\n\r\nkurz\r\n", "",
       NotUnderstood("Mail 1: LEN reicht über das Ende des Puffers hinaus")},
      {"OtherFormat", "/BOARD/TEST\r\nHans\r\nBetreff\r\n\r\nText\r\n", "",
       NotUnderstood("Unbekannte Zeile vor Mail 1 (kein \"EMP:\" am Zeilenanfang)")},
      {"CtrlZAndLineEndsAtTheEnd", kTrace + "\x1A\r\n\x1A", kTraceOut,
       "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n"},
      {"CtrlZBetweenMails", kNet + "\x1A" + kTrace, "",
       NotUnderstood("Strg-Z nach Mail 1 mitten im Puffer")},
      {"CtrlZInAHeader", kTrace + "EMP: /B\r\nBET: x\x1Ay\r\nLEN: 0\r\n\r\n", "",
       "Bearbeite Mail Nr: 2\n" + NotUnderstood("Mail 2: Strg-Z im Kopf mitten im Puffer")},
      {"LongMailerKeptWholeWithTheToken",
       "EMP: /B\r\nMAILER: " + std::string(400, 'h') + "\r\nLEN: 0\r\n\r\n",
       "EMP: /B\r\nMAILER: " + std::string(400, 'h') + " KVN 1.52 Pro\r\nLEN: 0\r\n\r\n",
       "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n"},
  };
  for (const auto& c : cases) {
    WriteFile(work_ / "PUFFER", c.in);
    const auto r = Kelvan({"PUFFER", "/TL"});
    // Splits the expected console at the error line. In NoLen "Fehler: " starts at 21, so 21
    // characters belong to standard output and the rest to standard error. Without an error, find
    // gives npos, min turns it into the full length, and standard error must be empty.
    const std::size_t failure = std::min(c.console.find("Fehler: "), c.console.size());
    EXPECT_EQ(AfterReport(r.out), c.console.substr(0, failure)) << c.name;
    EXPECT_EQ(r.err, c.console.substr(failure)) << c.name;
    // For the failing cases this proves that the buffer is untouched even when earlier mails had
    // already been stamped, as with the leading kTrace in NoLen.
    EXPECT_EQ(Buffer(), c.out.empty() ? c.in : c.out) << c.name;
  }
}

TEST_F(TearlineE2eTest, CheckLeavesTheBufferUntouched) {
  WriteFile(work_ / "PUFFER", kTrace);
  const auto r = Kelvan({"PUFFER", "/TL", "/check"});
  // Searched in the whole output, because AfterReport cuts the warning line away.
  EXPECT_NE(r.out.find("ACHTUNG: Programm arbeitet nur temporär\n"), std::string::npos);
  EXPECT_EQ(AfterReport(r.out), "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n");
  EXPECT_EQ(Buffer(), kTrace);
  // A check run leaves its result in the work file, where an ordinary run leaves none.
  EXPECT_EQ(ReadFile(work_ / "~KELVAN.TMP"), kTraceOut);
  EXPECT_FALSE(Exists(work_ / "~KELVAN.BDY"));
}

// The paths contain "/checkout" and "/logs", which begin like the switches /CHECK and /LOG, and
// the second path itself starts with a slash. A switch wrongly read out of them would show up as
// the warning, a log, or an unchanged buffer.
TEST_F(TearlineE2eTest, DirectoriesOfTheBufferPathAreNoSwitches) {
  ASSERT_EQ(::mkdir((work_ / "sub").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((work_ / "sub/checkout").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((work_ / "srv").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((work_ / "srv/point").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((work_ / "srv/point/logs").c_str(), 0777), 0);
  for (const std::string& path :
       {std::string("sub/checkout/PUFFER"), work_ / "srv/point/logs/PUFFER"}) {
    SCOPED_TRACE(path);
    // The run resolves a relative path against work_, its current directory; the test process has
    // another one and must build the full path itself.
    const std::string file = path[0] == '/' ? path : work_ / path;
    WriteFile(file, kTrace);
    const auto r = Kelvan({path, "/TL"});
    EXPECT_NE(r.out.find("\nLogFile wird nicht erstellt\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ACHTUNG"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(file), kTraceOut);
    EXPECT_FALSE(Exists(program_ / "KELVAN.LOG"));
    EXPECT_FALSE(Exists(work_ / "~KELVAN.TMP"));
  }
}

TEST_F(TearlineE2eTest, TwoRunsWithLogLeaveTwoBlocksTheOlderFirst) {
  WriteFile(work_ / "ERST", kTrace);
  // The passed-through mail comes first, so the expected block of four lines also shows that such
  // mails leave no entry.
  WriteFile(work_ / "ZWEIT", kNet + kTrace + kTrace);
  Kelvan({"ERST", "/TL/LOG"});
  Kelvan({"ZWEIT", "/TL/LOG"});
  const std::vector<LogBlock> blocks = ParseLog(ReadFile(program_ / "KELVAN.LOG"));
  ASSERT_EQ(blocks.size(), 2u);
  const std::vector<std::string> one = {"An: /BOARD/TEST", "    --- Hello"};
  EXPECT_EQ(blocks[0].buffer, "ERST");
  EXPECT_EQ(blocks[0].lines, one);
  EXPECT_EQ(blocks[1].buffer, "ZWEIT");
  std::vector<std::string> two = one;
  two.insert(two.end(), one.begin(), one.end());
  EXPECT_EQ(blocks[1].lines, two);
}

TEST_F(TearlineE2eTest, AnUmlautInThePathIsLoggedInCp437UnderlineAndAll) {
  WriteFile(work_ / "Pöll", kTrace);
  Kelvan({"Pöll", "/TL/LOG"});
  // ParseLog checks the underline against the header's length.
  const std::vector<LogBlock> blocks = ParseLog(ReadFile(program_ / "KELVAN.LOG"));
  ASSERT_EQ(blocks.size(), 1u);
  // The two UTF-8 bytes of the umlaut become the single byte 0x94, so an underline measured on the
  // UTF-8 path would be one too long.
  EXPECT_EQ(blocks[0].buffer, "P\x94ll");
}

TEST_F(TearlineE2eTest, AWorkFileHeldByAnotherRunLeavesBothAlone) {
  // The test holds ~KELVAN.TMP as a run in progress would.
  WriteFile(work_ / "~KELVAN.TMP", "Mails des anderen Laufs");
  // A flock belongs to the open file description, so the run, which opens the file anew, meets the
  // lock even though its parent process holds it.
  const int other = ::open((work_ / "~KELVAN.TMP").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  WriteFile(work_ / "PUFFER", kTrace);
  const auto r = Kelvan({"PUFFER", "/TL/LOG"});
  ::close(other);
  EXPECT_EQ(AfterReport(r.out), "");
  EXPECT_EQ(r.err,
            "Fehler: Temp. Puffer ist belegt: ~KELVAN.TMP (von einem anderen Lauf benutzt) - "
            "Puffer bleibt unverändert\n");
  // Buffer and foreign work file must both keep their bytes, so the run may not truncate the work
  // file before it has the lock.
  EXPECT_EQ(Buffer(), kTrace);
  EXPECT_EQ(ReadFile(work_ / "~KELVAN.TMP"), "Mails des anderen Laufs");
}

TEST_F(TearlineE2eTest, AFullDiskLeavesTheBufferAsItWas) {
  // Large enough that the rewrite must write before its end.
  std::string big;
  while (big.size() < std::size_t{3} * 1024 * 1024) big += kTrace + kNet;
  // Thousands of stamped mails make the log outgrow the limit too, unlike in the next test, where
  // the log stays small.
  WriteFile(work_ / "PUFFER", big);
  const auto r = Kelvan({"PUFFER", "/TL/LOG"}, 64 * 1024);
  const std::string after = AfterReport(r.out);
  // How many mails were numbered before the write failed is left open; only the summary must be
  // missing.
  EXPECT_EQ(after.find("Mails bearbeitet"), std::string::npos);
  // Comparing with 0 demands that standard error begins with this line. The log's own failure must
  // follow it directly, as the later check shows.
  EXPECT_EQ(r.err.find("Fehler: Temp. Puffer kann nicht geschrieben werden: ~KELVAN.TMP (" +
                       DosErrorText(kDosWriteError) + ") - Puffer bleibt unverändert\n"),
            0u)
      << r.err;
  EXPECT_EQ(Buffer(), big);
  EXPECT_FALSE(Exists(work_ / "~KELVAN.BDY"));
  // The log, over the limit as well, is given up, and that is said too.
  EXPECT_NE(r.err.find("unverändert\nFehler: Logfile kann nicht geschrieben werden: " +
                       program_ / "KELVAN.LOG" + " (" + DosErrorText(kDosWriteError) + ")\n"),
            std::string::npos)
      << r.err;
}

TEST_F(TearlineE2eTest, AWriteFailureEndsTheLogBlockWithTheBufferKept) {
  // One stamped mail, then a passed-through body far over the limit; the log stays under it.
  const std::string body(std::size_t{3} * 1024 * 1024, 'x');
  WriteFile(work_ / "PUFFER",
            kTrace + "EMP: a@b\r\nLEN: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  const auto r = Kelvan({"PUFFER", "/TL/LOG"}, 64 * 1024);
  // Without a line end, because the same text is expected on the console with LF and in the log,
  // indented by four spaces and converted to CP437.
  const std::string failure = "Fehler: Temp. Puffer kann nicht geschrieben werden: ~KELVAN.TMP (" +
                              DosErrorText(kDosWriteError) + ") - Puffer bleibt unverändert";
  EXPECT_EQ(AfterReport(r.out), "Bearbeite Mail Nr: 1\n");
  EXPECT_EQ(r.err, failure + "\n");
  const std::vector<LogBlock> blocks = ParseLog(ReadFile(program_ / "KELVAN.LOG"));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].lines, (std::vector<std::string>{"An: /BOARD/TEST", "    --- Hello",
                                                       "    " + Utf8ToCp437(failure)}));
}

TEST_F(TearlineE2eTest, ALongBodyComesOutByteForByteWithOnlyItsLastTearlineNew) {
  // Several read windows of every byte value, an earlier tearline, the last one near the end.
  std::string head = "--- earlier\r\n";
  // 131 is odd, so i * 131 % 256 runs through all 256 values before it repeats: 0, 131, 6, 137 and
  // so on. Neighbouring bytes are never equal, so the filler cannot contain "---" by chance, yet
  // it does contain CR, LF and Ctrl-Z, which must not end a body measured by LEN.
  for (int i = 0; head.size() < std::size_t{5} * 1024 * 1024; ++i)
    head += static_cast<char>(i * 131 % 256);
  // Puts the last tearline at the start of a line, whatever byte the filler ended with.
  head += "\r\n";
  const std::string tail = "\r\n * Origin: Home\r\n";
  const std::string in_body = head + "--- Host 1.0" + tail;
  const std::string out_body = head + "--- Hello" + tail;
  // LEN is computed from the body given, so the expected mail has a LEN smaller by 3: "--- Host
  // 1.0" has 12 bytes, "--- Hello" 9.
  const auto mail = [](const std::string& body, const std::string& mailer) {
    return "EMP: /BOARD/TEST\r\n" + mailer + "LEN: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
  };
  WriteFile(work_ / "PUFFER", mail(in_body, "MAILER: Host\r\n") + kNet);
  Kelvan({"PUFFER", "/TL"});
  // EXPECT_TRUE on the comparison keeps megabytes of binary text out of the failure message, which
  // EXPECT_EQ would print.
  EXPECT_TRUE(Buffer() == mail(out_body, "MAILER: Host KVN 1.52 Pro\r\n") + kNet);
}

TEST_F(TearlineE2eTest, SettingsOfKelvanIniApply) {
  // The setting names the file in capitals while it lies on disk in lower case, so the lookup must
  // ignore case. With ChangeMailer the MAILER line holds the token alone instead of having it
  // appended. LEN 43 is 8 for "Hi all", 18 for the tearline and 17 for the origin line, each with
  // CR LF.
  WriteFile(program_ / "KELVAN.INI", "Tearline = EIGENE.TEA\r\nChangeMailer = Yes\r\n");
  WriteFile(program_ / "eigene.tea", "Eigene Zeile\r\n");
  WriteFile(work_ / "PUFFER", kTrace);
  Kelvan({"PUFFER", "/TL"});
  EXPECT_EQ(Buffer(),
            "EMP: /BOARD/TEST\r\nMAILER: KVN 1.52 Pro\r\nLEN: 43\r\n\r\nHi all\r\n"
            "--- Eigene Zeile\r\n * Origin: Home\r\n");
}

// The tearlines of a buffer's mails, in order.
std::vector<std::string> TearlinesOf(const std::string& buffer) {
  std::vector<std::string> found;
  // The search goes on at at + 2, behind the CR LF before the tearline but in front of the one
  // that ends it, so that a tearline on the very next line is found too. The results keep their
  // "--- ", the form in which the history stores them.
  for (std::size_t at = buffer.find("\r\n--- "); at != std::string::npos;
       at = buffer.find("\r\n--- ", at + 2)) {
    found.push_back(buffer.substr(at + 2, buffer.find("\r\n", at + 2) - at - 2));
  }
  return found;
}

// NoRepeat 2 with three tearlines: the mails of a run never repeat the last two
// tearlines, the next run goes on from KELVAN.HIS (whose other lists stay), and a /CHECK
// run leaves the history alone.
TEST_F(TearlineE2eTest, NoRepeatAcrossMailsAndRuns) {
  WriteFile(program_ / "KELVAN.INI", "NoRepeat = 2\r\n");
  WriteFile(program_ / "KELVAN.TEA", "Eins\r\nZwei\r\nDrei\r\n");
  WriteFile(program_ / "KELVAN.HIS", "[KELVAN.HIS]\r\nTagline=Bleibt\r\n");
  WriteFile(work_ / "PUFFER", kTrace + kTrace + kTrace);
  Kelvan({"PUFFER", "/TL"});
  // Which tearline comes first is not fixed, so everything below is expressed through the order
  // this run happened to choose.
  const std::vector<std::string> first = TearlinesOf(Buffer());
  ASSERT_EQ(first.size(), 3u) << Buffer();
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  EXPECT_NE(first[0], first[2]);
  // Newest first, and just two entries: the tearline of the first mail has already dropped out,
  // while the Tagline entry stays in front.
  const std::string history = "[KELVAN.HIS]\r\nTagline=Bleibt\r\nTearline=" + first[2] +
                              "\r\nTearline=" + first[1] + "\r\n";
  EXPECT_EQ(ReadFile(program_ / "KELVAN.HIS"), history);

  // The one tearline the last two leave.
  WriteFile(work_ / "PUFFER", kTrace);
  Kelvan({"PUFFER", "/TL"});
  EXPECT_EQ(TearlinesOf(Buffer()), std::vector<std::string>{first[0]});
  const std::string after = "[KELVAN.HIS]\r\nTagline=Bleibt\r\nTearline=" + first[0] +
                            "\r\nTearline=" + first[2] + "\r\n";
  EXPECT_EQ(ReadFile(program_ / "KELVAN.HIS"), after);

  WriteFile(work_ / "PUFFER", kTrace);
  Kelvan({"PUFFER", "/TL", "/CHECK"});
  // The history now bars first[0] and first[2], which leaves first[1]. It is read from the work
  // file, since a check run does not rewrite the buffer.
  EXPECT_EQ(TearlinesOf(ReadFile(work_ / "~KELVAN.TMP")), std::vector<std::string>{first[1]});
  EXPECT_EQ(ReadFile(program_ / "KELVAN.HIS"), after);
}

// KELVAN.LCK held by another run (a selection screen finishing at the same moment): the
// history is left to that run, this one waits no more than a few seconds and ends as
// usual. A lock file that is a FIFO or a link is no lock: the history is left as well.
TEST_F(TearlineE2eTest, TheHistoryIsLeftWhileAnotherRunHoldsItsLock) {
  WriteFile(program_ / "KELVAN.INI", "NoRepeat = 2\r\n");
  const std::string history = "[KELVAN.HIS]\r\nTagline=Bleibt\r\n";
  WriteFile(program_ / "KELVAN.HIS", history);
  WriteFile(program_ / "KELVAN.LCK", "");
  UniqueFd held(::open((program_ / "KELVAN.LCK").c_str(), O_RDONLY | O_CLOEXEC));
  // LOCK_NB makes the test fail at once instead of hanging if the lock can't be had.
  ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
  WriteFile(work_ / "PUFFER", kTrace);
  const auto start = std::chrono::steady_clock::now();
  const auto r = Kelvan({"PUFFER", "/TL"});
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(AfterReport(r.out), "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n");
  EXPECT_EQ(ReadFile(program_ / "KELVAN.HIS"), history);
  EXPECT_LT(waited, std::chrono::seconds(10));
  // The missing lock costs the run its history entry, not its work: the buffer is still stamped.
  EXPECT_NE(Buffer().find("\r\n--- Hello\r\n"), std::string::npos);

  // The lock has to go first, so that in the rounds below the history is left because of the kind
  // of file and not because somebody holds it.
  held.Reset();
  for (const bool fifo : {true, false}) {
    // Clears the way for mkfifo and symlink, which both fail on an existing name: the first round
    // removes the regular file, the second the FIFO. The link points at the history itself, so a
    // run that followed it would reach that file.
    ASSERT_EQ(::unlink((program_ / "KELVAN.LCK").c_str()), 0);
    ASSERT_EQ(fifo ? ::mkfifo((program_ / "KELVAN.LCK").c_str(), 0600)
                   : ::symlink("KELVAN.HIS", (program_ / "KELVAN.LCK").c_str()),
              0);
    WriteFile(work_ / "PUFFER", kTrace);
    Kelvan({"PUFFER", "/TL"});
    EXPECT_EQ(ReadFile(program_ / "KELVAN.HIS"), history) << fifo;
  }

  // Free again: the run records its tearline.
  ASSERT_EQ(::unlink((program_ / "KELVAN.LCK").c_str()), 0);
  WriteFile(work_ / "PUFFER", kTrace);
  Kelvan({"PUFFER", "/TL"});
  // The new entry goes behind the Tagline list that was there, which shows that the runs before
  // failed to record only because of the lock file.
  EXPECT_EQ(ReadFile(program_ / "KELVAN.HIS"), history + "Tearline=--- Hello\r\n");
}

TEST_F(TearlineE2eTest, MissingBufferAndNoTearlineFile) {
  auto r = Kelvan({"FEHLT", "/TL"});
  EXPECT_EQ(AfterReport(r.out), "");
  EXPECT_EQ(r.err,
            "Fehler: Puffer kann nicht geöffnet werden: FEHLT (Datei nicht gefunden) - Puffer "
            "bleibt unverändert\n");
  // A buffer that can't be opened must leave no work file behind.
  EXPECT_FALSE(Exists(work_ / "~KELVAN.TMP"));

  // Without a tearline file the run does not fail but signs with a built-in tearline.
  std::remove((program_ / "KELVAN.TEA").c_str());
  WriteFile(work_ / "PUFFER", kTrace);
  Kelvan({"PUFFER", "/TL"});
  EXPECT_NE(Buffer().find("\r\n--- Signed by Kelvane 1.52 Pro\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kvn

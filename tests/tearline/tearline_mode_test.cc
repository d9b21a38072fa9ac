// RewritePollBuffer on real files with a fixed clock and fixed draws: the console, the
// log byte for byte, and the poll buffer on every way out.
#include "tearline/tearline_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "fixed_clock.h"
#include "scripted_random.h"
#include "test_support.h"
#include "trace_mail.h"

namespace kvn {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

const std::string& kTrace = test::kTraceMail;
const std::string& kTraceOut = test::kTraceMailOut;

class TearlineModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char* cwd = ::getcwd(nullptr, 0);
    old_cwd_ = cwd;
    std::free(cwd);
    ASSERT_EQ(::chdir(work_.path().c_str()), 0);
    WriteFile(program_ / "KELVAN.TEA", "Hello\r\n");
  }
  void TearDown() override { ASSERT_EQ(::chdir(old_cwd_.c_str()), 0); }

  // Runs the rewrite on PUFFER in the work directory; returns the console text (UTF-8),
  // standard output and standard error in the order written.
  std::string Run(TearlineOptions options) {
    if (options.poll_buffer.empty()) options.poll_buffer = "PUFFER";
    if (options.program_dir.empty()) options.program_dir = program_.path();
    std::FILE* out = std::tmpfile();
    {
      Console console(out, stdin, out);
      RewritePollBuffer(options, console, clock_, random_);
      console.Flush();
    }
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(out);
    return text;
  }

  test::TempDir work_, program_;
  std::string old_cwd_;
  FixedClock clock_{DateTime{1997, 3, 5, 9, 4, 7, 0}};
  ScriptedRandom random_;
};

const std::string kLogHeader = "\x8Enderungen im Pollpaket PUFFER am 5.3.1997 09:04:07\r\n" +
                               std::string(51, '\xC4') + "\r\n\r\n";

TEST_F(TearlineModeTest, TraceWithItsLog) {
  WriteFile(work_ / "PUFFER", kTrace);
  EXPECT_EQ(Run({.log = true}), "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n");
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), kTraceOut);
  EXPECT_EQ(ReadFile(program_ / "KELVAN.LOG"),
            kLogHeader + "An: /BOARD/TEST\r\n    --- Hello\r\n\r\n");
  EXPECT_FALSE(Exists(work_ / "~KELVAN.TMP"));
  EXPECT_FALSE(Exists(work_ / "~KELVAN.BDY"));
}

TEST_F(TearlineModeTest, LogAndTearlineFileAreFoundWhateverTheirCase) {
  ::unlink((program_ / "KELVAN.TEA").c_str());
  WriteFile(program_ / "meine.tea", "Klein\r\n");
  WriteFile(program_ / "kelvan.log", "alt\r\n");
  WriteFile(work_ / "PUFFER", kTrace);
  Run({.log = true, .tearline_file = "MEINE.TEA"});
  EXPECT_EQ(ReadFile(program_ / "kelvan.log").substr(0, 5), "alt\r\n");
  EXPECT_NE(ReadFile(program_ / "kelvan.log").find("    --- Klein\r\n"), std::string::npos);
  EXPECT_FALSE(Exists(program_ / "KELVAN.LOG"));
}

TEST_F(TearlineModeTest, CheckLeavesTheBufferAndTheResultInTheWorkFile) {
  WriteFile(work_ / "PUFFER", kTrace);
  EXPECT_EQ(Run({.check = true}), "Bearbeite Mail Nr: 1\nMails bearbeitet: 1/1\n");
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), kTrace);
  EXPECT_EQ(ReadFile(work_ / "~KELVAN.TMP"), kTraceOut);
}

// Blocks are taken for the whole old buffer up front; what the new one does not fill is
// given back, whether it replaces the buffer or stays as the result of /CHECK.
TEST_F(TearlineModeTest, TheNewBufferKeepsNoBlocksBeyondItsEnd) {
  std::string dropped;
  for (int i = 0; i < 128 * 1024; ++i) dropped += "\r\n";
  const auto kib_on_disk = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_blocks / 2;
  };
  for (const bool check : {false, true}) {
    SCOPED_TRACE(check ? "/CHECK" : "replaced");
    WriteFile(work_ / "PUFFER", kTrace + dropped);
    Run({.check = check});
    const auto result = work_ / (check ? "~KELVAN.TMP" : "PUFFER");
    EXPECT_EQ(ReadFile(result), kTraceOut);
    EXPECT_LT(kib_on_disk(result), 64);
    ::unlink(result.c_str());
  }
}

TEST_F(TearlineModeTest, EmptyBufferGivesNoProgressLine) {
  WriteFile(work_ / "PUFFER", "");
  EXPECT_EQ(Run({}), "Mails bearbeitet: 0/0\n");
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), "");
}

TEST_F(TearlineModeTest, StartFailures) {
  EXPECT_EQ(Run({.poll_buffer = "FEHLT"}),
            "Fehler: Puffer kann nicht geöffnet werden: FEHLT (Datei nicht gefunden) - Puffer "
            "bleibt unverändert\n");
  ASSERT_EQ(::mkdir((work_ / "VERZ").c_str(), 0755), 0);
  EXPECT_EQ(Run({.poll_buffer = "VERZ"}),
            "Fehler: Puffer kann nicht geöffnet werden: VERZ (Zugriff verweigert) - Puffer bleibt "
            "unverändert\n");

  // A directory in the work file's place can be neither removed nor replaced.
  WriteFile(work_ / "PUFFER", kTrace);
  ASSERT_EQ(::mkdir((work_ / "~KELVAN.TMP").c_str(), 0755), 0);
  EXPECT_EQ(
      Run({}),
      "Fehler: Temp. Puffer kann nicht angelegt werden: ~KELVAN.TMP (Zugriff verweigert) - Puffer "
      "bleibt unverändert\n");
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), kTrace);
  ASSERT_EQ(::rmdir((work_ / "~KELVAN.TMP").c_str()), 0);

  // A buffer named like the work file is never truncated.
  WriteFile(work_ / "~KELVAN.TMP", kTrace);
  EXPECT_EQ(Run({.poll_buffer = "~KELVAN.TMP"}),
            "Fehler: Temp. Puffer kann nicht angelegt werden: ~KELVAN.TMP (der Name des Puffers "
            "selbst) - Puffer bleibt unverändert\n");
  EXPECT_EQ(ReadFile(work_ / "~KELVAN.TMP"), kTrace);
}

TEST_F(TearlineModeTest, ALogThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
  WriteFile(work_ / "PUFFER", kTrace);
  EXPECT_EQ(Run({.log = true, .program_dir = program_ / "fehlt/"}),
            "Fehler: Logfile kann nicht geschrieben werden: " + program_ / "fehlt/KELVAN.LOG" +
                " (Datei nicht gefunden)\nBearbeite Mail Nr: 1\n"
                "Mails bearbeitet: 1/1\n");
  EXPECT_NE(ReadFile(work_ / "PUFFER"), kTrace);
}

TEST_F(TearlineModeTest, ABufferNotUnderstoodStaysAsItIs) {
  const std::string bad = kTrace + "EMP: /B\r\nMAILER: M\r\n\r\nText\r\n";
  WriteFile(work_ / "PUFFER", bad);
  EXPECT_EQ(Run({.log = true}),
            "Bearbeite Mail Nr: 2\n"
            "Fehler: Puffer nicht verstanden: PUFFER (Mail 2 hat keine LEN-Zeile) - Puffer "
            "bleibt unverändert\n");
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), bad);
  // A part of a result is no result: the work file goes. The log's last line says that
  // none of the changes above it were made.
  EXPECT_FALSE(Exists(work_ / "~KELVAN.TMP"));
  EXPECT_EQ(ReadFile(program_ / "KELVAN.LOG"),
            kLogHeader +
                "An: /BOARD/TEST\r\n    --- Hello\r\nAn: /B\r\n"
                "    Fehler: Puffer nicht verstanden: PUFFER (Mail 2 hat keine LEN-Zeile) - "
                "Puffer bleibt unver\x84ndert\r\n\r\n");
}

TEST_F(TearlineModeTest, TheReplacedBufferKeepsItsPermissions) {
  WriteFile(work_ / "PUFFER", kTrace);
  ASSERT_EQ(::chmod((work_ / "PUFFER").c_str(), 0600), 0);
  Run({});
  struct stat st {};
  ASSERT_EQ(::stat((work_ / "PUFFER").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace kvn

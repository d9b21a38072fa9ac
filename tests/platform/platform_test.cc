/*
 * Checks how platform services turn raw inputs into what the program shows or uses: errno values
 * into DOS error numbers and German messages, environment and executable paths into a program
 * directory, clock times into a random seed, and CP437 text into terminal or file output. The
 * tests are independent of each other and mostly table-driven. The process-wide state they touch
 * is NO_COLOR, which the last test sets and clears for each case.
 */
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/program_dir.h"
#include "platform/random.h"

namespace kvn {
namespace {

// The direction matters for EIO, which gives 100 on a read and 101 on a write.
TEST(DosErrorTest, MapsErrno) {
  struct Case {
    int err;
    IoDirection dir;
    int dos;
  } cases[] = {{ENOENT, IoDirection::kRead, 2},    {ENOTDIR, IoDirection::kRead, 3},
               {EMFILE, IoDirection::kRead, 4},    {EACCES, IoDirection::kWrite, 5},
               {EPERM, IoDirection::kWrite, 5},    {EROFS, IoDirection::kWrite, 5},
               {EIO, IoDirection::kRead, 100},     {ENOSPC, IoDirection::kWrite, 101},
               {EDQUOT, IoDirection::kWrite, 101}, {EFBIG, IoDirection::kWrite, 101},
               {EIO, IoDirection::kWrite, 101}};
  for (const auto& c : cases) EXPECT_EQ(DosErrorFromErrno(c.err, c.dir), c.dos) << c.err;
}

TEST(DosErrorTest, ReportNamesNumberTextPathAndOperation) {
  EXPECT_EQ(FormatRuntimeError({2, "Öffnen", "/home/p/xp/BRETTER.DB1"}),
            "Laufzeitfehler 2: Datei nicht gefunden: /home/p/xp/BRETTER.DB1 (beim Öffnen)");
  EXPECT_EQ(FormatRuntimeError({101, "Schreiben", "/m"}),
            "Laufzeitfehler 101: Schreibfehler: /m (beim Schreiben)");
}

// The cases follow the order of precedence. An empty first entry counts as unset, and a relative
// config home such as "conf" or "./x/" is passed over for .config under the home folder. Results
// end in one slash, whether or not the input had it.
TEST(ProgramDirTest, Rule) {
  struct Case {
    ProgramDirInputs in;
    const char* dir;
    ProgramDirRule rule;
  } cases[] = {
      {{"/opt/k", "/usr/bin/", true, "/x", "/home/u"}, "/opt/k/", ProgramDirRule::KelvanDir},
      {{"", "/usr/bin/", true, "/x", "/home/u"}, "/usr/bin/", ProgramDirRule::BesideExecutable},
      {{std::nullopt, "/usr/bin/", false, "/x/", "/home/u"},
       "/x/kelvane/",
       ProgramDirRule::ConfigHome},
      {{std::nullopt, "/usr/bin/", false, "", "/home/u"},
       "/home/u/.config/kelvane/",
       ProgramDirRule::HomeConfig},
      {{std::nullopt, "/usr/bin/", false, "conf", "/home/u"},
       "/home/u/.config/kelvane/",
       ProgramDirRule::HomeConfig},
      {{std::nullopt, "/usr/bin/", false, "./x/", "/home/u"},
       "/home/u/.config/kelvane/",
       ProgramDirRule::HomeConfig},
      {{std::nullopt, "/usr/bin/", false, std::nullopt, std::nullopt},
       "/usr/bin/",
       ProgramDirRule::NoHome},
  };
  for (const auto& c : cases) {
    const ProgramDirChoice choice = ChooseProgramDir(c.in);
    EXPECT_EQ(choice.dir, c.dir);
    EXPECT_EQ(choice.rule, c.rule) << c.dir;
  }
}

// The sixth and seventh fields, 7 and 55, fill the two high bytes, the hour 9 and minute 4 the low
// ones, giving 0x07370904. The date does not enter.
TEST(RandomTest, SeedFromTimeLayout) {
  DateTime t{1997, 3, 5, 9, 4, 7, 55};
  EXPECT_EQ(SeedFromTime(t), (7u << 24) | (55u << 16) | (9u << 8) | 4u);
}

TEST(RandomTest, PickBelowStaysInRangeAndReseedsAlike) {
  DefaultRandom a, b;
  a.Seed(42);
  b.Seed(42);
  EXPECT_EQ(a.PickBelow(0), 0u);
  EXPECT_EQ(a.PickBelow(1), 0u);
  // Repeats the calls made on a, so both generators stand at the same point even if a bound of 0
  // or 1 uses up a number.
  b.PickBelow(0);
  b.PickBelow(1);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    auto v = a.PickBelow(7);
    ASSERT_LT(v, 7u);
    ASSERT_EQ(v, b.PickBelow(7));
    ++seen[v];
  }
  // 7000 draws over 7 values average 1000 each, so 800 leaves ample room for chance.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_LT(a.PickBelow(std::uint64_t{1} << 40), std::uint64_t{1} << 40);
}

TEST(ConsoleTest, ConvertsCodePageAndWaitsForEnterUntilEndOfInput) {
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::tmpfile();
  std::fputs("typed line\nrest", in);
  std::rewind(in);
  Console console(out, in);
  EXPECT_FALSE(console.IsTerminal());
  console.WriteLine("\xC4\xC4 Sch\x94n");
  console.WriteBrightLine("hell");
  // Takes "typed line"; the next call finds "rest" with no line end and must still return.
  console.WaitForEnter();
  console.WaitForEnter();  // end of input counts as Enter
  console.Flush();
  std::rewind(out);
  char buf[128] = {};
  std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  EXPECT_EQ(std::string(buf, n), "── Schön\nhell\n");
  std::fclose(out);
  std::fclose(in);
}

// The banner's colour on a terminal (a pseudo-terminal here), unless NO_COLOR is set and
// not empty.
TEST(ConsoleTest, BrightLineOnATerminalUnlessNoColor) {
  const struct {
    const char* no_color;  // nullptr: unset
    std::string written;
  } cases[] = {
      {nullptr, "\x1b[97mhell\x1b[39m\r\n"}, {"", "\x1b[97mhell\x1b[39m\r\n"}, {"1", "hell\r\n"}};
  // The terminal layer turns the newline into CR LF, which is why the expected texts differ from
  // the plain file's.
  for (const auto& c : cases) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    if (c.no_color)
      ::setenv("NO_COLOR", c.no_color, 1);
    else
      ::unsetenv("NO_COLOR");
    std::FILE* out = ::fdopen(slave, "w");
    {
      // The inner scope ends the console before its stream is closed.
      Console console(out, stdin);
      EXPECT_TRUE(console.IsTerminal());
      console.WriteBrightLine("hell");
    }
    std::fclose(out);
    ::unsetenv("NO_COLOR");
    char buf[128];
    // With the slave end closed, this read cannot block: if nothing was written it fails, and the
    // check below compares an empty string.
    const ssize_t n = ::read(master, buf, sizeof buf);
    ::close(master);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), c.written)
        << (c.no_color ? c.no_color : "unset");
  }
}

}  // namespace
}  // namespace kvn

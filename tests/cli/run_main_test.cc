/*
 * Runs a body that writes to a console and then returns or throws, and checks the exit code, the
 * error text and what reached the output file. Each ending is a row of one table, fed to a single
 * parameterised test that uses temporary files in place of the standard streams. The files are
 * read back before they are closed, since closing would flush them and hide a missing flush. A
 * separate test checks the exception that carries an I/O error report.
 */
#include "cli/run_main.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "case_name.h"
#include "cli/program_exit.h"
#include "platform/console.h"
#include "platform/dos_error.h"

namespace kvn {
namespace {

using test::PrintTo;

// What a stream's file holds, read past the stream's buffer: only what was flushed.
std::string FlushedBytes(std::FILE* stream) {
  std::string bytes(4096, '\0');
  // Reading through the descriptor goes around the stdio buffer, and pread leaves the shared file
  // offset alone. A failed read counts as empty text.
  const ssize_t n = pread(fileno(stream), bytes.data(), bytes.size(), 0);
  bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return bytes;
}

struct ExitCase {
  const char* name;
  std::function<int()> ending;  // runs after the body has written to the console
  int exit_code;
  std::string error_output;
};

class RunMainTest : public testing::TestWithParam<ExitCase> {};

TEST_P(RunMainTest, EndsWithItsCodeOneLineOnStandardErrorAndAFlushedConsole) {
  const ExitCase& c = GetParam();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  // A buffer larger than anything written: the console reaches its file only when flushed.
  ASSERT_EQ(std::setvbuf(out, nullptr, _IOFBF, 1 << 16), 0);
  Console console(out, stdin);
  // Starting from the default action lets the check after the run prove that RunMain itself set
  // the signal to be ignored; that check also puts the default back.
  std::signal(SIGXFSZ, SIG_DFL);

  const int code = RunMain(console, err, [&] {
    console.Write("Fortschritt");
    return c.ending();
  });

  EXPECT_EQ(code, c.exit_code);
  EXPECT_EQ(FlushedBytes(out), "Fortschritt");
  EXPECT_EQ(FlushedBytes(err), c.error_output);
  EXPECT_EQ(std::signal(SIGXFSZ, SIG_DFL), SIG_IGN);
  std::fclose(out);
  std::fclose(err);
}

TEST(ProgramExitTest, IsAStandardExceptionThatCarriesTheReport) {
  try {
    FailWithIoError({2, "Öffnen", "/xp/BRETTER.DB1"});
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Laufzeitfehler 2: Datei nicht gefunden: /xp/BRETTER.DB1 (beim Öffnen)");
    // The cast to a reference throws if the caught object is not a ProgramExit, so a wrong type
    // fails the test too.
    EXPECT_EQ(dynamic_cast<const ProgramExit&>(e).exit_code, 2);
  }
}

// The throwing lambdas spell out their int result because a body that only throws would be deduced
// as void, which std::function<int()> does not accept.
INSTANTIATE_TEST_SUITE_P(
    Exits, RunMainTest,
    testing::Values(
        ExitCase{"Returns", [] { return 3; }, 3, ""},
        ExitCase{"ProgramExitWithReport",
                 []() -> int {
                   throw ProgramExit{2, "Laufzeitfehler 2: Datei nicht gefunden: /xp/BRETTER.DB1"};
                 },
                 2, "Laufzeitfehler 2: Datei nicht gefunden: /xp/BRETTER.DB1\n"},
        ExitCase{"QuietProgramExit",
                 []() -> int {
                   throw ProgramExit{0, ""};
                 },
                 0, ""},
        ExitCase{"OutOfMemory", []() -> int { throw std::bad_alloc(); }, 0,
                 "Fehler: Nicht genug Speicher\n"},
        ExitCase{"OtherException",
                 []() -> int { throw std::length_error("TextList: zu viel Text"); }, 70,
                 "Interner Fehler: TextList: zu viel Text\n"},
        ExitCase{"ControlBytesInTheTextAreShownAsQuestionMarks",
                 []() -> int { throw std::runtime_error("a\x1b[2J\nb"); }, 70,
                 "Interner Fehler: a?[2J?b\n"},
        ExitCase{"NotAStandardException", []() -> int { throw 42; }, 70,
                 "Interner Fehler: unbekannte Ausnahme\n"}),
    [](const testing::TestParamInfo<ExitCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace kvn

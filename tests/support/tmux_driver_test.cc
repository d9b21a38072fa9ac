/*
 * Checks the tmux driver against a real shell, and HasLine against a table of texts. The driver
 * tests are skipped where tmux is not found; each waits for the exit code first, so the program
 * has ended before the screen or the socket is looked at.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn::test {
namespace {

// The driver itself: a window of the asked size, the command's output and exit code.
TEST(TmuxDriver, RunsACommandInAWindowOfTheAskedSize) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  TempDir dir;
  TmuxDriver tmux(dir.path(), "/bin/sh", {"-c", "stty size; printf 'x\\344y\\n'; exit 3"},
                  {{"LANG", "C.UTF-8"}});
  EXPECT_EQ(tmux.WaitForExit(), 3);
  // stty prints rows before columns, so the default window of 80 x 25 reads "25 80".
  EXPECT_TRUE(tmux.WaitForLine("25 80")) << tmux.ScreenText();
  // "25" is just a part of that line and must not match.
  EXPECT_FALSE(tmux.WaitForLine("25", std::chrono::milliseconds(0))) << tmux.ScreenText();
}

TEST(HasLine, ComparesWholeLinesWithoutTheBlanksAround) {
  struct Case {
    const char* text;
    const char* line;
    bool has;
  } cases[] = {
      {"Terminal zu klein\n", "Terminal zu klein", true},
      {"   Terminal zu klein   ", "Terminal zu klein", true},
      {"eins\n  zwei \ndrei", "zwei", true},
      {"Terminal zu klein: mindestens 80 x 22", "Terminal zu klein", false},
      {"Kein Terminal zu klein", "Terminal zu klein", false},
      {"", "", true},
      {"eins\nzwei", "ein", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasLine(c.text, c.line), c.has) << c.text;
}

// A finished driver leaves no socket (nor its directory) behind.
TEST(TmuxDriver, RemovesItsSocketWhenItEnds) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  TempDir dir;
  std::string socket;
  {
    TmuxDriver tmux(dir.path(), "/bin/sh", {"-c", "exit 0"}, {});
    // A copy, because the reference ends with the driver at the closing brace.
    socket = tmux.SocketPath();
    EXPECT_EQ(tmux.WaitForExit(), 0);
    EXPECT_TRUE(Exists(socket));
  }
  EXPECT_FALSE(Exists(socket));
  EXPECT_FALSE(Exists(socket.substr(0, socket.rfind('/'))));
}

}  // namespace
}  // namespace kvn::test

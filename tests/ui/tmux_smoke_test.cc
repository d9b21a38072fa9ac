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
  EXPECT_TRUE(tmux.WaitForText("25 80")) << tmux.ScreenText();
}

// A finished driver leaves no socket (nor its directory) behind.
TEST(TmuxDriver, RemovesItsSocketWhenItEnds) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  TempDir dir;
  std::string socket;
  {
    TmuxDriver tmux(dir.path(), "/bin/sh", {"-c", "exit 0"}, {});
    socket = tmux.SocketPath();
    EXPECT_EQ(tmux.WaitForExit(), 0);
    EXPECT_TRUE(Exists(socket));
  }
  EXPECT_FALSE(Exists(socket));
  EXPECT_FALSE(Exists(socket.substr(0, socket.rfind('/'))));
}

}  // namespace
}  // namespace kvn::test

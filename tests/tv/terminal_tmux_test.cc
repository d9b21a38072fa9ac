// The terminal backend in a real terminal: a tiny application runs in an 80 x 25 tmux
// window (the shared test driver); keys go in with send-keys and the screen comes back
// with capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn::test {
namespace {

const std::string kDemo = std::string(KVN_BINARY_DIR) + "/tests/tv_terminal_demo";

// The demo in a window of its own; after it the shell records what the terminal looks
// like, prints FERTIG and ends with the demo's exit code.
class Demo {
 public:
  explicit Demo(int columns = 80, int rows = 25)
      : tmux_(dir_.path(), "/bin/sh",
              {"-c", ShellQuote(kDemo) + " " + ShellQuote(dir_ / "result") +
                         " 2> /dev/null; rc=$?; stty -a > " + ShellQuote(dir_ / "stty") +
                         "; echo FERTIG; exit $rc"},
              {{"LC_ALL", "C.UTF-8"}, {"TERM", "tmux-256color"}}, columns, rows) {}

  TmuxDriver& tmux() { return tmux_; }
  std::string File(const std::string& name) const { return dir_ / name; }
  bool WaitForResult() const {
    return WaitUntil([&] { return Exists(File("result")) && !ReadFile(File("result")).empty(); });
  }

 private:
  TempDir dir_;
  TmuxDriver tmux_;
};

void ExpectSaneTerminal(Demo& d) {
  ASSERT_TRUE(d.tmux().WaitForText("FERTIG")) << d.tmux().ScreenText();
  const std::string stty = ReadFile(d.File("stty"));
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  // The normal screen is back: the dialog has gone with the alternate screen.
  EXPECT_EQ(d.tmux().ScreenText().find("Kelvane-Demo"), std::string::npos);
}

TEST(TerminalTmux, RunsTheApplicationAndGivesTheTerminalBack) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d;
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("Kelvane-Demo")) << t.ScreenText();

  std::vector<std::string> lines = t.Screen();
  ASSERT_GE(lines.size(), 25u);
  // Title centred on row 0, status line on row 24 (capture-pane drops trailing blanks),
  // the centred dialog with its frame.
  EXPECT_EQ(lines[0].find("Kelvane-Demo"), 34u) << lines[0];
  EXPECT_EQ(lines[24].rfind(" Alt-X Ende  \u2502 F10 Sichern", 0), 0u) << lines[24];
  EXPECT_NE(lines[4].find("\u2554\u2550[\u25a0]"), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find(" Demo "), std::string::npos);
  EXPECT_NE(lines[6].find(" Eintrag 1 "), std::string::npos) << lines[6];

  // Down twice, Page Down, then End and Home through the status line.
  t.SendKeys({"Down", "Down"});
  t.SendKeys({"NPage"});
  ASSERT_TRUE(t.WaitForText("Eintrag 10"));
  t.SendKeys({"End"});
  ASSERT_TRUE(t.WaitForText("Eintrag 20"));
  t.SendKeys({"Home"});
  ASSERT_TRUE(t.WaitForText(" Eintrag 1 "));
  t.SendKeys({"Down", "Down"});

  // Alt+N through the label, then typing replaces the selected default text; an umlaut
  // typed in UTF-8 arrives as its CP437 character.
  t.SendKeys({"M-n"});
  t.SendText("Hallo\u00e4");
  ASSERT_TRUE(t.WaitForText("Hallo\u00e4")) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("Vorgabe"), std::string::npos);
  t.SendKeys({"Left", "Left", "BSpace"});
  ASSERT_TRUE(t.WaitForText("Halo\u00e4"));

  // Alt+K presses OK.
  t.SendKeys({"M-k"});
  ASSERT_TRUE(d.WaitForResult());
  ExpectSaneTerminal(d);
  EXPECT_EQ(ReadFile(d.File("result")), "result=10\nlist=2\ntext=Halo\u00e4\n");
}

TEST(TerminalTmux, MouseClicksFocusAnItemAndPressAButton) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d;
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("Kelvane-Demo"));
  // The dialog lies at screen (10, 4); its list rows start at screen row 6, column 13.
  // SGR reports count from 1: the fourth list row, then the OK button at (58, 6).
  t.SendText("\x1b[<0;20;10M\x1b[<0;20;10m");
  t.SendText("\x1b[<0;59;7M\x1b[<0;59;7m");
  ASSERT_TRUE(d.WaitForResult());
  ExpectSaneTerminal(d);
  EXPECT_EQ(ReadFile(d.File("result")), "result=10\nlist=3\ntext=Vorgabe\n");
}

TEST(TerminalTmux, EscCancels) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d;
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("Kelvane-Demo"));
  t.SendKeys({"Down", "Escape"});
  ASSERT_TRUE(d.WaitForResult());
  ExpectSaneTerminal(d);
  // Cancelled: the record keeps what it was given.
  EXPECT_EQ(ReadFile(d.File("result")), "result=11\nlist=0\ntext=Vorgabe\n");
}

class TerminalTmuxSignal : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalTmuxSignal, FatalSignalRestoresTheTerminal) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d;
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("Kelvane-Demo"));
  const std::string pid = ReadFile(d.File("result.pid"));
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -" + std::string(GetParam()) + " " + pid).c_str()), 0);
  ExpectSaneTerminal(d);
  EXPECT_FALSE(Exists(d.File("result")));
  // The shell reports the death by the signal (128 + its number).
  EXPECT_GT(t.WaitForExit(), 128);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalTmuxSignal, ::testing::Values("TERM", "INT", "HUP"));

TEST(TerminalTmux, ProgramExitUnwindsAndRestoresTheTerminal) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d;
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("Kelvane-Demo"));
  t.SendKeys({"F10"});
  ExpectSaneTerminal(d);
  EXPECT_EQ(t.WaitForExit(), 3);
}

TEST(TerminalTmux, ResizeMovesTheStatusLine) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d;
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("Kelvane-Demo"));
  t.Resize(100, 30);
  EXPECT_TRUE(WaitUntil([&] {
    const std::vector<std::string> lines = t.Screen();
    return lines.size() >= 30 && lines[29].rfind(" Alt-X Ende", 0) == 0 &&
           lines[0].find("Kelvane-Demo") == 44;
  })) << t.ScreenText();
  t.SendKeys({"Escape"});
  ExpectSaneTerminal(d);
}

TEST(TerminalTmux, SmallTerminalGetsAGermanMessage) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  Demo d(70, 20);
  TmuxDriver& t = d.tmux();
  ASSERT_TRUE(t.WaitForText("FERTIG")) << t.ScreenText();
  EXPECT_TRUE(HasLine(t.ScreenText(), "Das Terminal ist zu klein: mindestens 80 x 25 Zeichen."));
}

}  // namespace
}  // namespace kvn::test

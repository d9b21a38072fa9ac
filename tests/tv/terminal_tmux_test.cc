// The terminal backend in a real terminal: a tiny application runs in a detached tmux
// session of 80 x 25 on a private server socket; keys go in with send-keys and the
// screen comes back with capture-pane.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using kvn::test::ShellQuote;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Tmux {
 public:
  Tmux() {
    char tmpl[] = "/tmp/kvn-tv-tmux-XXXXXX";
    dir_ = mkdtemp(tmpl);
    socket_ = "kvn-tv-" + std::to_string(getpid()) + "-" + std::to_string(++counter_);
  }
  ~Tmux() {
    Run("kill-server");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  const fs::path& Dir() const { return dir_; }

  // Runs a tmux command on the private server; returns its standard output.
  std::string Run(const std::string& args) const {
    const fs::path out = dir_ / "tmux.out";
    const std::string cmd = "tmux -L " + socket_ + " -f /dev/null " + args + " > " +
                            ShellQuote(out.string()) + " 2>/dev/null";
    last_status_ = std::system(cmd.c_str());
    return ReadFile(out);
  }

  bool Start(const std::string& shell_command, int width = 80, int height = 25) {
    Run("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
        " -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=tmux-256color " + ShellQuote(shell_command));
    return last_status_ == 0;
  }

  std::string Screen() const { return Run("capture-pane -p -t 0"); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::stringstream s(Screen());
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
  }

  void Keys(const std::string& keys) const { Run("send-keys -t 0 " + keys); }

  // Waits until the screen holds `text` (up to a generous limit for slow machines).
  bool WaitFor(const std::string& text) const {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  bool WaitForFile(const fs::path& p) const {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(p) && fs::file_size(p) > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static inline int counter_ = 0;
  fs::path dir_;
  std::string socket_;
  mutable int last_status_ = 0;
};

bool HaveTmux() {
  return std::system("command -v tmux > /dev/null 2>&1") == 0;
}

const std::string kDemo = std::string(KVN_BINARY_DIR) + "/tests/tv_terminal_demo";

// The shell line: the demo, then what the terminal looks like afterwards.
std::string DemoCommand(const Tmux& t) {
  const std::string out = (t.Dir() / "result").string();
  const std::string stty = (t.Dir() / "stty").string();
  const std::string rc = (t.Dir() / "rc").string();
  return ShellQuote(kDemo) + " " + ShellQuote(out) + " 2> /dev/null; echo $? > " + ShellQuote(rc) +
         "; stty -a > " + ShellQuote(stty) + "; echo FERTIG; sleep 60";
}

void ExpectSaneTerminal(const Tmux& t) {
  ASSERT_TRUE(t.WaitFor("FERTIG"));
  const std::string stty = ReadFile(t.Dir() / "stty");
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  // The normal screen is back: the dialog has gone with the alternate screen.
  EXPECT_EQ(t.Screen().find("Kelvane-Demo"), std::string::npos);
}

TEST(TerminalTmux, RunsTheApplicationAndGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t)));
  ASSERT_TRUE(t.WaitFor("Kelvane-Demo")) << t.Screen();

  std::vector<std::string> lines = t.Lines();
  ASSERT_GE(lines.size(), 25u);
  // Title centred on row 0, status line on row 24 (capture-pane drops trailing blanks),
  // the centred dialog with its frame.
  EXPECT_EQ(lines[0].find("Kelvane-Demo"), 34u) << lines[0];
  EXPECT_EQ(lines[24].rfind(" Alt-X Ende  \u2502 F10 Sichern", 0), 0u) << lines[24];
  EXPECT_NE(lines[4].find("\u2554\u2550[\u25a0]"), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find(" Demo "), std::string::npos);
  EXPECT_NE(lines[6].find(" Eintrag 1 "), std::string::npos) << lines[6];

  // Down twice, Page Down, then End and Home through the status line.
  t.Keys("Down Down");
  t.Keys("NPage");
  ASSERT_TRUE(t.WaitFor("Eintrag 10"));
  t.Keys("End");
  ASSERT_TRUE(t.WaitFor("Eintrag 20"));
  t.Keys("Home");
  ASSERT_TRUE(t.WaitFor(" Eintrag 1 "));
  t.Keys("Down Down");

  // Alt+N through the label, then typing replaces the selected default text; an umlaut
  // typed in UTF-8 arrives as its CP437 character.
  t.Keys("M-n");
  t.Keys("-l Hallo\u00e4");
  ASSERT_TRUE(t.WaitFor("Hallo\u00e4")) << t.Screen();
  EXPECT_EQ(t.Screen().find("Vorgabe"), std::string::npos);
  t.Keys("Left Left BSpace");
  ASSERT_TRUE(t.WaitFor("Halo\u00e4"));

  // Alt+K presses OK.
  t.Keys("M-k");
  ASSERT_TRUE(t.WaitForFile(t.Dir() / "result"));
  ExpectSaneTerminal(t);
  EXPECT_EQ(ReadFile(t.Dir() / "result"), "result=10\nlist=2\ntext=Halo\u00e4\n");
}

TEST(TerminalTmux, MouseClicksFocusAnItemAndPressAButton) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t)));
  ASSERT_TRUE(t.WaitFor("Kelvane-Demo"));
  // The dialog lies at screen (10, 4); its list rows start at screen row 6, column 13.
  // SGR reports count from 1: the fourth list row, then the OK button at (58, 6).
  t.Run("send-keys -t 0 -l " + ShellQuote("\x1b[<0;20;10M\x1b[<0;20;10m"));
  t.Run("send-keys -t 0 -l " + ShellQuote("\x1b[<0;59;7M\x1b[<0;59;7m"));
  ASSERT_TRUE(t.WaitForFile(t.Dir() / "result"));
  ExpectSaneTerminal(t);
  EXPECT_EQ(ReadFile(t.Dir() / "result"), "result=10\nlist=3\ntext=Vorgabe\n");
}

TEST(TerminalTmux, EscCancels) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t)));
  ASSERT_TRUE(t.WaitFor("Kelvane-Demo"));
  t.Keys("Down Escape");
  ASSERT_TRUE(t.WaitForFile(t.Dir() / "result"));
  ExpectSaneTerminal(t);
  // Cancelled: the record keeps what it was given.
  EXPECT_EQ(ReadFile(t.Dir() / "result"), "result=11\nlist=0\ntext=Vorgabe\n");
}

class TerminalTmuxSignal : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalTmuxSignal, FatalSignalRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t)));
  ASSERT_TRUE(t.WaitFor("Kelvane-Demo"));
  const std::string pid = ReadFile(t.Dir() / "result.pid");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -" + std::string(GetParam()) + " " + pid).c_str()), 0);
  ExpectSaneTerminal(t);
  EXPECT_FALSE(fs::exists(t.Dir() / "result"));
  // The shell reports the death by the signal (128 + its number).
  EXPECT_GT(std::stoi(ReadFile(t.Dir() / "rc")), 128);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalTmuxSignal, ::testing::Values("TERM", "INT", "HUP"));

TEST(TerminalTmux, ProgramExitUnwindsAndRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t)));
  ASSERT_TRUE(t.WaitFor("Kelvane-Demo"));
  t.Keys("F10");
  ExpectSaneTerminal(t);
  EXPECT_EQ(ReadFile(t.Dir() / "rc"), "3\n");
}

TEST(TerminalTmux, ResizeMovesTheStatusLine) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t)));
  ASSERT_TRUE(t.WaitFor("Kelvane-Demo"));
  t.Run("resize-window -t 0 -x 100 -y 30");
  bool moved = false;
  for (int i = 0; i < 200 && !moved; ++i) {
    const std::vector<std::string> lines = t.Lines();
    moved = lines.size() >= 30 && lines[29].rfind(" Alt-X Ende", 0) == 0 &&
            lines[0].find("Kelvane-Demo") == 44;
    if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(moved) << t.Screen();
  t.Keys("Escape");
  ExpectSaneTerminal(t);
}

TEST(TerminalTmux, SmallTerminalGetsAGermanMessage) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(DemoCommand(t), 70, 20));
  ASSERT_TRUE(t.WaitFor("FERTIG")) << t.Screen();
  EXPECT_NE(t.Screen().find("Das Terminal ist zu klein: mindestens 80 x 25 Zeichen."),
            std::string::npos);
}

}  // namespace

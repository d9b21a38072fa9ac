// The selection screen in terminals as they come: the sizes people open (80 x 22 to
// 132 x 43), windows resized while the dialog is open, locales that are not UTF-8,
// terminals that cannot show it, Ctrl+C and Ctrl+Z, and no terminal at all.
#include <unistd.h>

#include <chrono>
#include <functional>

#include "kelvan_screen_fixture.h"

namespace kvn {
namespace {

using namespace kvn::e2e;
using namespace std::chrono_literals;
using test::Exists;
using test::ReadFile;
using test::TmuxDriver;
using test::WaitUntil;
using test::WriteFile;

// A row as tmux shows it, one string per cell: a UTF-8 character, or a byte that is
// no UTF-8 (tmux keeps such a byte in one cell).
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    const auto lead = static_cast<unsigned char>(row[i]);
    std::size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + len > row.size()) len = 1;
    cells.push_back(row.substr(i, len));
    i += len;
  }
  return cells;
}

std::string CellAt(const std::vector<std::string>& screen, int x, int y) {
  if (y < 0 || y >= static_cast<int>(screen.size())) return {};
  const std::vector<std::string> cells = Cells(screen[static_cast<std::size_t>(y)]);
  return x < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(x)] : " ";
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string s;
  for (const auto& r : rows) s += r + "\n";
  return s;
}

class KelvanTerminalTest : public KelvanScreenTest {
 protected:
  // An interactive shell with job control, ready for a command line.
  std::unique_ptr<TmuxDriver> StartShell() {
    WriteFile(prog() + "KELVAN.INI", kIni);
    auto tmux = std::make_unique<TmuxDriver>(
        root.path(), "/bin/bash", std::vector<std::string>{"--norc", "--noprofile", "-i"},
        Env({{"PS1", "$ "}}), 80, 25);
    EXPECT_TRUE(tmux->WaitForText("$")) << tmux->ScreenText();
    return tmux;
  }

  std::string KelvanCommand() const {
    return test::ShellQuote(test::BuiltProgram("kelvan")) + " " + xp() + "MSG.TXT";
  }

  // Waits until the shell shows its prompt again after kelvan ended.
  bool BackAtThePrompt(TmuxDriver& tmux) {
    return WaitUntil([&] {
      const std::vector<std::string> rows = tmux.Screen();
      std::string last;
      for (const auto& r : rows)
        if (!r.empty()) last = r;
      return tmux.ScreenText().find(kTitle) == std::string::npos && last == "$";
    });
  }

  // Waits until `tmux` shows exactly what a fresh start at the same size shows, after
  // `open` (which leaves one more view open, closed by one more Esc) where given.
  void ExpectLikeAFreshStart(TmuxDriver& tmux, int columns, int rows, const std::string& what,
                             const std::function<void(TmuxDriver&)>& open = nullptr) {
    auto fresh = StartScreen(columns, rows);
    // The first idle pass fills the preview.
    ASSERT_TRUE(fresh->WaitForText("Gruss")) << fresh->ScreenText();
    if (open) open(*fresh);
    const std::vector<std::string> want = fresh->Screen();
    if (open) {
      // The view closes before the next Esc, which would otherwise make an Alt key.
      fresh->SendKeys({"Escape"});
      ASSERT_TRUE(WaitUntil([&] { return fresh->Screen() != want; })) << fresh->ScreenText();
    }
    fresh->SendKeys({"Escape"});
    EXPECT_EQ(fresh->WaitForExit(), 0);
    WaitUntil([&] { return tmux.Screen() == want; }, 5s);
    EXPECT_EQ(Joined(tmux.Screen()), Joined(want)) << what;
  }
};

// Where the sizes differ: only the preview gives or takes rows; the boxes that hold
// text reach the dialog's right edge.
TEST_F(KelvanTerminalTest, CommonSizesLayOutTheWholeDialog) {
  struct Case {
    int columns, rows, preview_rows;
  } cases[] = {{80, 22, 2}, {80, 24, 4}, {80, 25, 5}, {132, 43, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    auto tmux = StartScreen(c.columns, c.rows);
    ASSERT_TRUE(tmux->WaitForText("Gruss")) << tmux->ScreenText();
    const std::vector<std::string> screen = tmux->Screen();
    ASSERT_EQ(static_cast<int>(screen.size()), c.rows) << tmux->ScreenText();
    EXPECT_NE(screen[0].find(kTitle), std::string::npos);
    const int right = c.columns - 1;
    EXPECT_EQ(CellAt(screen, right, 1), "╗");
    for (int y = 2; y < c.rows - 2; ++y) EXPECT_EQ(CellAt(screen, right, y), "║") << "row " << y;
    EXPECT_EQ(CellAt(screen, right, c.rows - 2), "╝");
    for (int y : {2, 10, 16}) EXPECT_EQ(CellAt(screen, right - 1, y), "┐") << "row " << y;
    EXPECT_EQ(CellAt(screen, right - 1, 3), "▲") << "the tagline scroll bar";
    EXPECT_EQ(CellAt(screen, 1, 16 + c.preview_rows + 1), "└") << tmux->ScreenText();
    EXPECT_NE(screen[static_cast<std::size_t>(c.rows - 1)].find("Shuffle Sig"), std::string::npos);
    tmux->SendKeys({"Escape"});
    EXPECT_EQ(tmux->WaitForExit(), 0);
  }
  EXPECT_EQ(Message(), kMessage);
}

// After shrinking, growing and a burst of resizes the screen is, cell by cell, the one
// a fresh start at the last size shows; the message stays untouched.
TEST_F(KelvanTerminalTest, ResizesEndInTheLayoutOfAFreshStart) {
  struct Case {
    std::string name;
    std::vector<std::pair<int, int>> sizes;
  };
  std::vector<std::pair<int, int>> burst;
  for (int i = 0; i < 50; ++i) burst.emplace_back(60 + (i * 7) % 80, 15 + (i * 5) % 30);
  burst.emplace_back(100, 30);
  const Case cases[] = {{"80x25 to 70x20 to 80x25", {{70, 20}, {80, 25}}},
                        {"80x25 to 120x40 to 80x24", {{120, 40}, {80, 24}}},
                        {"a burst of 50", burst}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tmux = StartScreen();
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      const auto [columns, rows] = c.sizes[i];
      tmux->Resize(columns, rows);
      if (c.sizes.size() < 5 && columns < 80) {
        EXPECT_TRUE(tmux->WaitForLine("Terminal zu klein: mindestens 80 x 22"))
            << tmux->ScreenText();
      } else if (c.sizes.size() < 5) {
        // A copy: clang before 16 captures no structured binding.
        EXPECT_TRUE(WaitUntil([&, width = columns] {
          return static_cast<int>(Cells(tmux->Screen()[1]).size()) == width;
        })) << tmux->ScreenText();
      }
    }
    const auto [columns, rows] = c.sizes.back();
    ExpectLikeAFreshStart(*tmux, columns, rows, c.name);
    tmux->SendKeys({"Escape"});
    EXPECT_EQ(tmux->WaitForExit(), 0);
    EXPECT_EQ(Message(), kMessage);
  }
}

// While the window is too small, keys wait; once it is large enough they take effect.
TEST_F(KelvanTerminalTest, KeysWaitWhileTheWindowIsTooSmall) {
  auto tmux = StartScreen();
  tmux->Resize(79, 30);
  ASSERT_TRUE(tmux->WaitForLine("Terminal zu klein: mindestens 80 x 22")) << tmux->ScreenText();
  tmux->SendKeys({"Down", "K"});  // the second signature, then OK
  EXPECT_FALSE(WaitUntil([&] { return Message() != kMessage; }, 500ms))
      << "nothing happens while the notice shows";
  EXPECT_TRUE(test::HasLine(tmux->ScreenText(), "Terminal zu klein: mindestens 80 x 22"));
  tmux->Resize(80, 22);
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), kBody + "-- H.\r\n... " + kTaglines[0] + "\r\n");
}

// An open entry editor keeps its text through resizes, the notice included.
TEST_F(KelvanTerminalTest, OpenEditorKeepsItsTextThroughResizes) {
  const auto open_editor = [](TmuxDriver& tmux) {
    tmux.SendKeys({"Tab", "IC"});
    ASSERT_TRUE(tmux.WaitForText("New TagLine")) << tmux.ScreenText();
    tmux.SendText("Neu");
    ASSERT_TRUE(tmux.WaitForText("[Neu")) << tmux.ScreenText();
  };
  auto tmux = StartScreen();
  open_editor(*tmux);
  for (auto [columns, rows] : {std::pair{120, 40}, std::pair{70, 20}, std::pair{90, 24}}) {
    tmux->Resize(columns, rows);
    if (columns < 80) {
      ASSERT_TRUE(tmux->WaitForLine("Terminal zu klein: mindestens 80 x 22")) << tmux->ScreenText();
    } else {
      // A copy: clang before 16 captures no structured binding.
      ASSERT_TRUE(WaitUntil([&, width = columns] {
        return static_cast<int>(Cells(tmux->Screen()[1]).size()) == width;
      })) << tmux->ScreenText();
    }
  }
  EXPECT_TRUE(tmux->WaitForText("[Neu")) << tmux->ScreenText();
  // The editor keeps its size: the same box as in a fresh start at the last size.
  ExpectLikeAFreshStart(*tmux, 90, 24, "the editor after resizes", open_editor);
  tmux->SendText("!");
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Neu!")) << tmux->ScreenText();
  tmux->SendKeys({"K"});
  ASSERT_TRUE(tmux->WaitForText("KELVAN.TAG speichern?")) << tmux->ScreenText();
  tmux->SendKeys({"n"});  // the new tagline goes into the message, not into the file
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished("Neu!"));
}

// A locale for the Latin-1 case, built in the test's own directory; empty when the
// system cannot build one.
std::string MakeLatin1Locale(const std::string& dir) {
  const std::string out = dir + "de_DE.ISO-8859-1";
  test::RunOptions o;
  o.args = {"-i", "de_DE", "-f", "ISO-8859-1", out};
  for (const char* localedef : {"/usr/bin/localedef", "/usr/sbin/localedef"}) {
    if (access(localedef, X_OK) != 0) continue;
    test::RunProgram(localedef, o);
    if (Exists(out + "/LC_CTYPE")) return dir;
  }
  return {};
}

// A Latin-1 terminal on tmux's UTF-8 one, as luit gives it: the program's bytes are read
// as Latin-1 and shown in UTF-8, typed UTF-8 goes in as Latin-1. The inner terminal
// reports no size, so the program takes LINES x COLUMNS.
const char* const kLatin1Terminal =
    "import os, pty, sys\n"
    "def out(fd): return os.read(fd, 4096).decode('latin-1').encode('utf-8')\n"
    "def typed(fd): return os.read(fd, 1024).decode('utf-8', 'replace')"
    ".encode('latin-1', 'replace')\n"
    "sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:], out, typed)))\n";

// Under LANG=C and a Latin-1 locale every dialog row keeps its right frame in the last
// column, umlauts and all: lines come from the terminal's line-drawing set (tmux shows
// those cells by their letters, "x" for a vertical line), other characters in the
// locale's charset, one the locale lacks as one "?". Typed characters are read in the
// locale's charset.
TEST_F(KelvanTerminalTest, LocalesWithoutUtf8KeepEveryRowInItsColumns) {
  // "Grüß aus Köln ½α" in CP437.
  WriteFile(prog() + "KELVAN.TAG", "Gr\x81\xE1 aus K\x94ln \xAB\xE0\r\n" + Lines(kTaglines));
  struct Case {
    std::string name;
    std::map<std::string, std::string> env;
    std::string tagline;  // how the first tagline shows
    std::string typed;    // a tagline typed in, as the tagline file gets it
  };
  std::vector<Case> cases = {{"LANG=C", {{"LANG", "C"}}, "Gr?? aus K?ln ??", "Neu"}};
  const std::string locales = MakeLatin1Locale(root.path());
  const bool python = access("/usr/bin/python3", X_OK) == 0;
  if (locales.empty() || !python) {
    std::cout << "Latin-1-Fall übersprungen: "
              << (python ? "localedef kann kein de_DE.ISO-8859-1 bauen" : "python3 fehlt") << "\n";
  } else {
    WriteFile(root.path() + "latin1-terminal.py", kLatin1Terminal);
    cases.push_back(
        {"Latin-1",
         {{"LANG", "de_DE.ISO-8859-1"}, {"LOCPATH", locales}, {"LINES", "25"}, {"COLUMNS", "80"}},
         "Grüß aus Köln ½?",
         "Gr\x81\xE1\x65"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(prog() + "KELVAN.INI", kIni);
    std::string program = test::BuiltProgram("kelvan");
    std::vector<std::string> args = {xp() + "MSG.TXT"};
    if (c.env.contains("LOCPATH")) {
      args.insert(args.begin(), {root.path() + "latin1-terminal.py", program});
      program = "/usr/bin/python3";
    }
    auto tmux = std::make_unique<TmuxDriver>(root.path(), program, args, Env(c.env), 80, 25);
    ASSERT_TRUE(tmux->WaitForText("Gruss")) << tmux->ScreenText();
    const std::vector<std::string> screen = tmux->Screen();
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(CellAt(screen, 79, 1), "k");
    for (int y = 2; y < 23; ++y) {
      const auto row = static_cast<std::size_t>(y);
      EXPECT_EQ(Cells(screen[row]).size(), 80u) << "row " << y << ": " << screen[row];
      EXPECT_EQ(CellAt(screen, 79, y), "x") << "row " << y << ": " << screen[row];
    }
    EXPECT_EQ(CellAt(screen, 79, 23), "j");
    EXPECT_NE(screen[3].find(c.tagline), std::string::npos) << screen[3];
    // A new tagline typed in the locale's charset reaches the file in CP437.
    tmux->SendKeys({"Tab", "IC"});
    ASSERT_TRUE(tmux->WaitForText("New TagLine")) << tmux->ScreenText();
    tmux->SendText(c.name == "LANG=C" ? "Neu" : "Grüße");
    tmux->SendKeys({"Enter", "F10"});
    EXPECT_TRUE(WaitUntil([&] {
      return ReadFile(prog() + "KELVAN.TAG").rfind(c.typed + "\r\n", 0) == 0;
    })) << ReadFile(prog() + "KELVAN.TAG");
    tmux->SendKeys({"Escape"});
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
    WriteFile(prog() + "KELVAN.TAG", "Gr\x81\xE1 aus K\x94ln \xAB\xE0\r\n" + Lines(kTaglines));
  }
  EXPECT_EQ(Message(), kMessage);
}

// A terminal that cannot place the cursor gets the message of an unknown one.
TEST_F(KelvanTerminalTest, TerminalsWithoutCursorAddressingAreRefused) {
  for (const char* term : {"dumb", "kvn-unbekannt"}) {
    SCOPED_TRACE(term);
    auto tmux = Start(80, 25, {{"TERM", term}});
    EXPECT_TRUE(tmux->WaitForText("Terminal unbekannt: die Variable TERM prüfen."))
        << tmux->ScreenText();
    tmux->SendKeys({"Enter"});
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  }
  EXPECT_EQ(Message(), kMessage);
}

// Ctrl+C closes the editor as Esc does, and the dialog too: nothing is written.
TEST_F(KelvanTerminalTest, CtrlCClosesTheEditorThenTheDialog) {
  auto tmux = StartScreen();
  tmux->SendKeys({"Tab", "IC"});
  ASSERT_TRUE(tmux->WaitForText("New TagLine")) << tmux->ScreenText();
  tmux->SendKeys({"C-c"});
  EXPECT_TRUE(WaitUntil([&] {
    return tmux->ScreenText().find("New TagLine") == std::string::npos;
  })) << tmux->ScreenText();
  EXPECT_NE(tmux->ScreenText().find(kTitle), std::string::npos);
  tmux->SendKeys({"C-c"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), kMessage);
  EXPECT_FALSE(Exists(xp() + "ORIGIN.KVN"));
}

// Ctrl+Z in an interactive shell: the terminal is the shell's again while the job is
// stopped, fg draws the whole screen anew, and the terminal's modes are the same as
// before the start.
TEST_F(KelvanTerminalTest, CtrlZSuspendsAndFgRedraws) {
  auto tmux = StartShell();
  const std::string dir = root.path();
  tmux->SendText("stty -g > " + dir + "stty-before\n");
  tmux->SendText(KelvanCommand() + "\n");
  ASSERT_TRUE(tmux->WaitForText("Signatur-Preview")) << tmux->ScreenText();
  tmux->SendKeys({"C-z"});
  ASSERT_TRUE(tmux->WaitForText("Stopped")) << tmux->ScreenText();
  EXPECT_EQ(tmux->ScreenText().find(kTitle), std::string::npos) << tmux->ScreenText();
  tmux->SendText("stty -g > " + dir + "stty-stopped\n");
  ASSERT_TRUE(WaitUntil([&] { return Exists(dir + "stty-stopped"); })) << tmux->ScreenText();
  tmux->SendText("clear; fg\n");
  ASSERT_TRUE(tmux->WaitForText("Signatur-Preview")) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText(kTitle)) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText("Shuffle Sig")) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});
  ASSERT_TRUE(BackAtThePrompt(*tmux)) << tmux->ScreenText();
  tmux->SendText("echo rc=$?; stty -g > " + dir + "stty-after\n");
  ASSERT_TRUE(WaitUntil([&] { return Exists(dir + "stty-after"); })) << tmux->ScreenText();
  EXPECT_NE(tmux->ScreenText().find("rc=0"), std::string::npos) << tmux->ScreenText();
  EXPECT_EQ(ReadFile(dir + "stty-stopped"), ReadFile(dir + "stty-before"));
  EXPECT_TRUE(
      WaitUntil([&] { return ReadFile(dir + "stty-after") == ReadFile(dir + "stty-before"); }));
  EXPECT_EQ(Message(), kMessage);
}

// A pty that reports 0 x 0 is taken at LINES x COLUMNS.
TEST_F(KelvanTerminalTest, UnreportedSizeIsTakenFromLinesAndColumns) {
  auto tmux = StartShell();
  tmux->SendText("stty rows 0 cols 0; LINES=24 COLUMNS=80 " + KelvanCommand() + "\n");
  ASSERT_TRUE(tmux->WaitForText("Signatur-Preview")) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText("Shuffle Sig")) << tmux->ScreenText();
  const std::vector<std::string> screen = tmux->Screen();
  EXPECT_NE(screen[23].find("Shuffle Sig"), std::string::npos) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});
  ASSERT_TRUE(BackAtThePrompt(*tmux)) << tmux->ScreenText();
  tmux->SendText("echo rc=$?\n");
  EXPECT_TRUE(tmux->WaitForText("rc=0")) << tmux->ScreenText();
  EXPECT_EQ(Message(), kMessage);
}

// A fast run needs no terminal: input from /dev/null, output to a file.
TEST_F(KelvanScreenTest, FastRunWithoutATerminalWritesTheMessage) {
  WriteFile(prog() + "KELVAN.INI", kIni + "FastRunEM = Yes\r\n");
  test::RunOptions o;
  o.args = {"-c", test::ShellQuote(test::BuiltProgram("kelvan")) + " " + xp() +
                      "MSG.TXT < /dev/null > " + root.path() + "out.txt 2>&1"};
  o.env = Env();
  const test::RunResult r = test::RunProgram("/bin/sh", o);
  EXPECT_EQ(r.exit_code, 0) << ReadFile(root.path() + "out.txt");
  EXPECT_EQ(Message(), Finished(kTaglines[0]));
  EXPECT_EQ(Origin(), kOrigins[0] + "\r\n");
  EXPECT_EQ(ReadFile(root.path() + "out.txt"), "");
}

}  // namespace
}  // namespace kvn

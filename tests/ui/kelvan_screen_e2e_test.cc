// The selection screen's main paths in a real 80 x 25 terminal (kelvan_screen_fixture.h).
#include <clocale>

#include "kelvan_screen_fixture.h"

namespace kvn {
namespace {

using namespace kvn::e2e;
using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST_F(KelvanScreenTest, ConfirmWithKOrEnter) {
  for (const char* key : {"K", "Enter"}) {
    SCOPED_TRACE(key);
    // The pass before has replaced the message with the finished one, without its marker line, so
    // each key needs a fresh message.
    WriteFile(xp() + "MSG.TXT", kMessage);
    auto tmux = StartScreen();
    tmux->SendKeys({key});
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
    EXPECT_EQ(Message(), Finished(kTaglines[0]));
    EXPECT_EQ(Origin(), kOrigins[0] + "\r\n");
  }
}

// NO_COLOR, set and not empty, gives the dialog the monochrome palette: no cell of the
// screen has a colour. Empty, it asks for nothing.
TEST_F(KelvanScreenTest, NoColorDropsEveryColour) {
  const struct {
    const char* no_color;  // nullptr: unset
    bool colours;
  } cases[] = {{nullptr, true}, {"", true}, {"1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.no_color ? std::string("NO_COLOR=") + c.no_color : "NO_COLOR unset");
    std::map<std::string, std::string> env;
    if (c.no_color) env["NO_COLOR"] = c.no_color;
    auto tmux = StartScreen(80, 25, env);
    EXPECT_EQ(test::SetsColour(tmux->ScreenWithAttributes()), c.colours);
    tmux->SendKeys({"Escape"});
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  }
}

// A locale that is not installed gets one line on standard error before the screen
// opens; an installed one none.
TEST_F(KelvanScreenTest, LocaleNotInstalledIsToldOnce) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  const bool installed = std::setlocale(LC_CTYPE, "de_DE.UTF-8") != nullptr;
  std::setlocale(LC_CTYPE, saved.c_str());
  if (installed) GTEST_SKIP() << "de_DE.UTF-8 ist installiert";
  const struct {
    const char* lang;
    std::string err;
  } cases[] = {{"de_DE.UTF-8", "Locale de_DE.UTF-8 nicht installiert - Umlaute als ?\n"},
               {"C.UTF-8", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    WriteFile(prog() + "KELVAN.INI", kIni);
    const std::string err = root.path() + "err";
    TmuxDriver tmux(
        root.path(), "/bin/sh",
        {"-c", "exec \"$0\" \"$1\" 2>\"$2\"", test::BuiltProgram("kelvan"), xp() + "MSG.TXT", err},
        Env({{"LANG", c.lang}}));
    EXPECT_TRUE(tmux.WaitForText("Signatur-Preview")) << tmux.ScreenText();
    tmux.SendKeys({"Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.ScreenText();
    EXPECT_EQ(ReadFile(err), c.err);
  }
}

// At the end nothing of the screen stays on a terminal without an alternate screen.
TEST_F(KelvanScreenTest, Vt100IsClearedAtTheEnd) {
  auto tmux = StartScreen(80, 25, {{"TERM", "vt100"}});
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_TRUE(test::WaitUntil([&] {
    const std::string screen = tmux->ScreenText();
    return screen.find("Signatur-Preview") == std::string::npos &&
           screen.find(kTitle) == std::string::npos;
  })) << tmux->ScreenText();
}

// F1 shows the keys in a box of their own; Esc closes it and the dialog goes on.
TEST_F(KelvanScreenTest, F1ShowsTheKeysAndEscClosesThem) {
  auto tmux = StartScreen();
  tmux->SendKeys({"F1"});
  EXPECT_TRUE(tmux->WaitForText("Tasten")) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText("diese Übersicht; Esc schließt sie")) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText("Nachricht schreiben (OK)")) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});
  EXPECT_TRUE(test::WaitUntil([&] {
    return tmux->ScreenText().find("diese Übersicht") == std::string::npos;
  })) << tmux->ScreenText();
  EXPECT_EQ(Message(), kMessage);
  tmux->SendKeys({"Enter"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished(kTaglines[0]));
}

// Which tagline Alt+T lands on is not fixed, so any of the three passes, but the message must
// match one of them completely and the origin must still be the first.
TEST_F(KelvanScreenTest, AltTPicksATaglineThenOkWritesIt) {
  auto tmux = StartScreen();
  tmux->SendKeys({"M-t"});
  tmux->SendKeys({"Tab", "Tab", "Tab", "Tab"});  // to the OK button
  tmux->SendKeys({"Enter"});
  ASSERT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  const std::string message = Message();
  bool one_of_them = false;
  for (const auto& t : kTaglines) one_of_them = one_of_them || message == Finished(t);
  EXPECT_TRUE(one_of_them) << message;
  EXPECT_EQ(Origin(), kOrigins[0] + "\r\n");
}

TEST_F(KelvanScreenTest, EscLeavesTheMessageUntouched) {
  auto tmux = StartScreen();
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), kMessage);
  // ORIGIN.KVN is absent before the start, so finding it here would mean that Esc wrote something.
  EXPECT_FALSE(Exists(xp() + "ORIGIN.KVN"));
}

// The detailed exit status tells a script whether the message was written.
TEST_F(KelvanScreenTest, DetailedExitStatusTellsWrittenFromClosed) {
  const struct {
    const char* key;
    int exit_code;
  } cases[] = {{"Escape", 1}, {"K", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    WriteFile(xp() + "MSG.TXT", kMessage);
    auto tmux = StartScreen(80, 25, {{"KELVAN_EXIT_STATUS", "Detailed"}});
    tmux->SendKeys({c.key});
    EXPECT_EQ(tmux->WaitForExit(), c.exit_code) << tmux->ScreenText();
    EXPECT_EQ(Message() != kMessage, c.exit_code == 0);
  }
}

TEST_F(KelvanScreenTest, InsertANewTaglineThenF10WritesTheTaglineFile) {
  auto tmux = StartScreen();
  tmux->SendKeys({"Tab", "IC"});
  ASSERT_TRUE(tmux->WaitForText("New TagLine")) << tmux->ScreenText();
  // The editor opens with a copy of the focused tagline; waiting for it ensures that the typed
  // text meets a filled field.
  ASSERT_TRUE(tmux->WaitForText("[" + kTaglines[0])) << tmux->ScreenText();
  tmux->SendText("Neu und frisch");  // replaces the selected copy
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Neu und frisch")) << tmux->ScreenText();
  tmux->SendKeys({"F10"});
  const std::string saved = Lines({"Neu und frisch", kTaglines[0], kTaglines[1], kTaglines[2]});
  // The result of the wait is not used: after a timeout the comparison below fails and prints what
  // the file really holds.
  test::WaitUntil([&] { return ReadFile(prog() + "KELVAN.TAG") == saved; });
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), saved);
  // F10 has saved the list, so K closes without the question that an unsaved change brings up.
  tmux->SendKeys({"K"});  // the focus rests on the new tagline
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished("Neu und frisch"));
}

// Typed characters that CP437 lacks go through the replacement table ("„" typed gives
// '"'); F10 writes the UTF-8 tagline file back in UTF-8 with its LF line ends, the other
// entries byte for byte.
TEST_F(KelvanScreenTest, TypedQuotesBecomeCp437AndF10KeepsAUtf8File) {
  // The dash is a UTF-8 character outside CP437. It must come back unchanged, which shows that
  // saving does not convert the old entries through the replacement table.
  const std::string old_lines = "Erste \xE2\x80\x94 Tagline\nZweite Tagline\n";
  // This replaces the file from SetUp; StartScreen rewrites only KELVAN.INI, so the UTF-8 version
  // is what kelvan reads.
  WriteFile(prog() + "KELVAN.TAG", old_lines);
  auto tmux = StartScreen();
  tmux->SendKeys({"Tab", "IC"});
  ASSERT_TRUE(tmux->WaitForText("New TagLine")) << tmux->ScreenText();
  // Low opening quote, Zitat, high closing quote, a space and the euro sign: both quotes become
  // '"' and the euro sign becomes the three letters EUR.
  tmux->SendText("\xE2\x80\x9EZitat\xE2\x80\x9C \xE2\x82\xAC");
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("\"Zitat\" EUR")) << tmux->ScreenText();
  tmux->SendKeys({"F10"});
  // The new entry stands before the focused first one and ends in LF alone, as the file's other
  // lines do.
  const std::string saved = "\"Zitat\" EUR\n" + old_lines;
  test::WaitUntil([&] { return ReadFile(prog() + "KELVAN.TAG") == saved; });
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), saved);
  tmux->SendKeys({"K"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished("\"Zitat\" EUR"));
}

TEST_F(KelvanScreenTest, AltEChangesTheFocusedOriginInMemoryOnly) {
  auto tmux = StartScreen();
  // Two Tabs lead from the signatures past the taglines to the origins, and Down moves to the
  // second, so the edit hits "Zweite Origin".
  tmux->SendKeys({"Tab", "Tab", "Down", "M-e"});
  ASSERT_TRUE(tmux->WaitForText("Edit Origin")) << tmux->ScreenText();
  tmux->SendText("Geaenderte Origin");
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Geaenderte Origin")) << tmux->ScreenText();
  tmux->SendKeys({"K"});
  // Confirming with an unsaved list asks first. Answering "n" keeps KELVAN.ORG as it was, while
  // ORIGIN.KVN still gets the edited text.
  ASSERT_TRUE(tmux->WaitForText("KELVAN.ORG speichern?")) << tmux->ScreenText();
  tmux->SendKeys({"n"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished(kTaglines[0]));
  EXPECT_EQ(Origin(), "Geaenderte Origin\r\n");
  EXPECT_EQ(ReadFile(prog() + "KELVAN.ORG"), Lines(kOrigins));
}

// Each case ends on a different tagline, and the finished message shows where the focus was. In
// the second case the two Downs move from entry 0 to 2 first, so that Home has a way to go; in the
// third, Up from the end gives entry 1.
TEST_F(KelvanScreenTest, HomeAndEndGoToTheEndsOfTheFocusedList) {
  struct Case {
    std::vector<std::string> keys;
    std::string tagline;
  } cases[] = {
      {{"Tab", "End"}, kTaglines[2]},
      {{"Tab", "Down", "Down", "Home"}, kTaglines[0]},
      {{"Tab", "End", "Up"}, kTaglines[1]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tagline);
    WriteFile(xp() + "MSG.TXT", kMessage);
    auto tmux = StartScreen();
    tmux->SendKeys(c.keys);
    tmux->SendKeys({"K"});
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
    EXPECT_EQ(Message(), Finished(c.tagline));
  }
}

TEST_F(KelvanScreenTest, FastRunWritesWithoutAKey) {
  // SetUp has already written KELVAN.INI by now; the setting takes effect because Start writes the
  // file again with extra_ini.
  extra_ini = "FastRunEM = Yes\r\n";
  // Start and not StartScreen, which would wait for a screen that a fast run does not show.
  auto tmux = Start();
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished(kTaglines[0]));
  EXPECT_EQ(Origin(), kOrigins[0] + "\r\n");
}

// A fast run needs no dialog, so a terminal that cannot show one does not stop it: the
// message is finished as without a terminal.
TEST_F(KelvanScreenTest, FastRunFinishesWhereNoScreenCanBeDrawn) {
  extra_ini = "FastRunEM = Yes\r\n";
  const struct {
    const char* what;
    int columns, rows;
    std::map<std::string, std::string> env;
  } cases[] = {
      {"too small", 70, 20, {}},
      {"TERM=dumb", 80, 25, {{"TERM", "dumb"}}},
      {"unknown TERM", 80, 25, {{"TERM", "kvn-unbekannt"}}},
  };
  for (const auto& c : cases) {
    WriteFile(xp() + "MSG.TXT", kMessage);
    std::filesystem::remove(xp() + "ORIGIN.KVN");
    auto tmux = Start(c.columns, c.rows, c.env);
    EXPECT_EQ(tmux->WaitForExit(), 0) << c.what << tmux->ScreenText();
    EXPECT_EQ(Message(), Finished(kTaglines[0])) << c.what;
    EXPECT_EQ(Origin(), kOrigins[0] + "\r\n") << c.what;
  }
}

TEST_F(KelvanScreenTest, FastRunOffMarkerWaitsForTheUser) {
  extra_ini = "FastRunEM = Yes\r\n";
  WriteFile(xp() + "MSG.TXT", "$KVN-EM-OFF /ECHO/TEST\r\n" + kBody);
  // FastRunEM is on, so the screen appearing at all is the proof that the marker held the fast run
  // back.
  auto tmux = StartScreen();
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  // The marker line stays too, since leaving with Esc does not touch the file.
  EXPECT_EQ(Message(), "$KVN-EM-OFF /ECHO/TEST\r\n" + kBody);
}

TEST_F(KelvanScreenTest, SmallTerminalIsRefusedAndTheMessageStays) {
  auto tmux = Start(70, 20);
  EXPECT_TRUE(tmux->WaitForLine(
      "Terminal zu klein: mindestens 80 x 22 Zeichen, dieses hat 70 x 20 - Enter zum Beenden"))
      << tmux->ScreenText();
  tmux->SendKeys({"Enter"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), kMessage);
  EXPECT_FALSE(Exists(xp() + "ORIGIN.KVN"));
}

// A failing write ends the program through the writer's error report; the terminal is
// given back first, so the report stands on the normal screen.
TEST_F(KelvanScreenTest, WriterFailureRestoresTheTerminalAndReports) {
  // The screen must be up before the directory goes, so that the failure happens while writing and
  // not while reading the message at the start.
  auto tmux = StartScreen();
  std::filesystem::remove_all(xp());  // the message is gone when OK is pressed
  tmux->SendKeys({"K"});
  // The exit code is the same number as in the reported runtime error.
  EXPECT_EQ(tmux->WaitForExit(), 2) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText("Laufzeitfehler 2")) << tmux->ScreenText();
  // If the title were still visible, the report would have been printed over the selection screen.
  EXPECT_EQ(tmux->ScreenText().find(kTitle), std::string::npos) << tmux->ScreenText();
}

// Without a terminal the screen is refused in German on standard error and nothing is
// written; the detailed exit status calls that a setup problem.
TEST(KelvanWithoutTerminal, RefusesAndLeavesTheMessage) {
  const struct {
    const char* style;
    int exit_code;
  } cases[] = {{"", 0}, {"Detailed", 78}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    TempDir root;
    for (const char* d : {"kelvan", "xp", "home"}) std::filesystem::create_directory(root / d);
    WriteFile(root / "kelvan/KELVAN.INI", kIni);
    WriteFile(root / "xp/MSG.TXT", kMessage);
    test::RunOptions o;
    o.args = {root / "xp/MSG.TXT"};
    o.env = {{"KELVAN_DIR", root / "kelvan/"},
             {"HOME", root / "home"},
             {"XP", root / "xp/"},
             {"KELVAN_EXIT_STATUS", c.style}};
    const test::RunResult r = test::RunProgram(test::BuiltProgram("kelvan"), o);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(test::HasLine(
        r.err, "Kein Terminal: der Auswahldialog braucht ein Terminal - Enter zum Beenden"))
        << r.err;
    EXPECT_EQ(ReadFile(root / "xp/MSG.TXT"), kMessage);
    EXPECT_FALSE(Exists(root / "xp/ORIGIN.KVN"));
  }
}

}  // namespace
}  // namespace kvn

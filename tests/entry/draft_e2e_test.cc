// kelvan --draft on a mail or news program's plain draft: where the signature goes, what
// of the draft stays, and the dialog's way out without writing.
#include <sys/stat.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// CP437 with CR LF, as a point keeps its files; "ü" is 0x81. The second block is longer
// than a mail program's own signature may be, so only its lines make it Kelvane's.
constexpr const char* kNetSignatures =
    "#SIGNATUR Privat\r\nBis bald,\r\n\r\nHans M\x81ller\r\n#END\r\n"
    "#SIGNATUR Lang\r\nHans M\x81ller\r\nMusterweg 1\r\n12345 Musterstadt\r\nTel. 0123\r\n"
    "Sternzeit $STARDATE\r\n#END\r\n";
// With no group entry in play, the tests expect the first of these. The second one shows up only
// where a test's KELVAN.GRP carries T=2, so it tells the two ways of choosing apart.
constexpr const char* kTaglines = "Erste Tagline\r\nZweite Tagline\r\n";

// What a UTF-8 draft with LF line ends gains: the delimiter with its trailing blank, the first
// block of kNetSignatures and the first tagline behind "... ". On the way 0x81 became the two
// UTF-8 bytes of "ü" and each CR LF became LF. Drafts are compared byte for byte, so the blank
// after the dashes matters.
const std::string kUtf8Lines = "-- \nBis bald,\n\nHans Müller\n... Erste Tagline\n";

// The constructor lays down a setup in which a net mail draft is signed without a dialog. A test
// that needs something else overwrites single files before it starts the program. The directories
// live as long as one test, so several runs inside a test share the program directory and whatever
// earlier runs left there.
class DraftTest : public ::testing::Test {
 protected:
  DraftTest() {
    Ini("FastRunNM = Yes\n");
    test::WriteFile(dir_ / "KELVAN.NMS", kNetSignatures);
    test::WriteFile(dir_ / "KELVAN.TAG", kTaglines);
  }
  // Replaces the whole file. A test that adds a setting has to repeat FastRunNM, or the run wants
  // the dialog and ends with 78 for lack of a terminal.
  void Ini(const std::string& text) { test::WriteFile(dir_ / "KELVAN.INI", text); }
  // Puts --draft in front, so Options({}) is the call without a file name. The locale is set
  // through LANG and LC_ALL because the result depends on it: the pure ASCII draft "Hallo" gets
  // "Müller" under C.UTF-8 and "M?ller" under C.
  RunOptions Options(std::vector<std::string> args, const std::string& lang = "C.UTF-8") {
    args.insert(args.begin(), "--draft");
    RunOptions o = test::IsolatedRun(std::move(args), dir_.path(), home_.path(), work_.path());
    // Without XP the classic message run stops with a configuration error. Here the runs still
    // have to succeed, which shows that a draft does not need the host's directory.
    o.unset_env.push_back("XP");
    o.env["LANG"] = lang;
    o.env["LC_ALL"] = lang;
    return o;
  }
  std::string Kelvan() const { return test::BuiltProgram("kelvan"); }

  TempDir dir_, home_, work_;
};

TEST_F(DraftTest, TheSignatureGoesBelowTheDelimiterAndNeverPilesUp) {
  // Goes to stderr for the draft with L1 to L5 below its delimiter: five foreign lines stay and
  // the new block follows them. The block from "Hans Müller" to "Sternzeit 1234.5" also has five
  // lines but is replaced without a note, because it matches the signature "Lang", with the number
  // in the place of $STARDATE. The two lines of John Doe are replaced as well.
  const std::string older =
      "Hinweis: entwurf enthält schon eine längere Signatur; sie bleibt stehen\n";
  // A row without err and lang expects a silent run under C.UTF-8. Since the fields are filled in
  // order, a row that changes only the locale has to give an empty err first.
  struct Case {
    const char* name;
    std::string draft;
    std::string expected;
    std::string err{};
    std::string lang = "C.UTF-8";
  } const cases[] = {
      {"no signature yet", "Hallo Welt,\n\nText.\n", "Hallo Welt,\n\nText.\n" + kUtf8Lines},
      {"no line end at the end", "Hallo", "Hallo\n" + kUtf8Lines},
      {"an empty draft", "", kUtf8Lines},
      {"one from a previous run",
       "Text.\n-- \nHans Müller\nMusterweg 1\n12345 Musterstadt\nTel. 0123\n"
       "Sternzeit 1234.5\n... Zweite Tagline\n\n",
       "Text.\n" + kUtf8Lines},
      {"a previous run's block without tagline",
       "Text.\n-- \nHans Müller\nMusterweg 1\n12345 Musterstadt\nTel. 0123\nSternzeit 99\n",
       "Text.\n" + kUtf8Lines},
      {"the mail program's own", "Text.\n\n-- \nJohn Doe\njohn@example.org\n",
       "Text.\n\n" + kUtf8Lines},
      {"a long one that stays", "Text.\n-- \nL1\nL2\nL3\nL4\nL5\n",
       "Text.\n-- \nL1\nL2\nL3\nL4\nL5\n" + kUtf8Lines, older},
      {"only the last delimiter counts", "-- \nA\n-- \nB\nC\n", "-- \nA\n" + kUtf8Lines},
      {"a quoted delimiter is body", "Du schriebst:\n> Text\n> -- \n> Alt\n",
       "Du schriebst:\n> Text\n> -- \n> Alt\n" + kUtf8Lines},
      {"headers and body", "From: a@b.example\nTo: c@d.example\nSubject: x\n\nText.\n",
       "From: a@b.example\nTo: c@d.example\nSubject: x\n\nText.\n" + kUtf8Lines},
      {"headers and a short signature", "To: c@d.example\n\nText.\n-- \nJohn\n",
       "To: c@d.example\n\nText.\n" + kUtf8Lines},
      {"headers only", "To: c@d.example\nSubject: x\n",
       "To: c@d.example\nSubject: x\n\n" + kUtf8Lines},
      {"CR LF", "Hallo\r\n\r\nText.\r\n-- \r\nJohn\r\n",
       "Hallo\r\n\r\nText.\r\n-- \r\nBis bald,\r\n\r\nHans Müller\r\n... Erste Tagline\r\n"},
      {"UTF-8", "Grüße\n", "Grüße\n" + kUtf8Lines},
      {"no marker line, no macro in the draft", "$KVN-EM-OFF /ECHO\nam $STARDATE\n",
       "$KVN-EM-OFF /ECHO\nam $STARDATE\n" + kUtf8Lines},
      {"Latin-1 under a UTF-8 locale",
       "Gr\xFC\xDF"
       "e\n",
       "Gr\xFC\xDF"
       "e\n-- \nBis bald,\n\nHans M\xFCller\n... Erste Tagline\n"},
      {"Latin-1 under a 7-bit locale",
       "Gr\xFC\xDF"
       "e\n",
       "Gr\xFC\xDF"
       "e\n-- \nBis bald,\n\nHans M\xFCller\n... Erste Tagline\n",
       "", "C"},
      {"ASCII under a 7-bit locale", "Hallo\n",
       "Hallo\n-- \nBis bald,\n\nHans M?ller\n... Erste Tagline\n", "", "C"},
      {"bytes the draft holds stay", "a\tb\x01\r\nc \n",
       "a\tb\x01\r\nc \n-- \r\nBis bald,\r\n\r\nHans Müller\r\n... Erste Tagline\r\n"},
  };
  // The rows share one program directory, so their runs follow one another there. No shuffle
  // setting is on, and each row still expects the first tagline.
  for (const Case& c : cases) {
    test::WriteFile(work_ / "entwurf", c.draft);
    const auto r = RunProgram(Kelvan(), Options({"entwurf"}, c.lang));
    EXPECT_EQ(r.exit_code, 0) << c.name << ": " << r.err;
    EXPECT_EQ(test::ReadFile(work_ / "entwurf"), c.expected) << c.name;
    // Compared in full, so an unexpected note fails the row even if the draft came out right.
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
  }
}

// Auto follows the draft, while a named set wins over it. In the last row the draft holds Latin-1
// bytes and UTF-8 is asked for: the old bytes stay as they are and only the new lines are UTF-8,
// so the file ends up with both. The "ü" is C3 BC in UTF-8, FC in Latin-9 and 81 in CP437.
TEST_F(DraftTest, MessageCharsetNamesTheSetOfTheNewLines) {
  struct Case {
    const char* charset;
    std::string draft;
    std::string name;  // "Hans Müller" in that set
  } const cases[] = {
      {"Auto", "Grüße\n", "Hans Müller"},
      {"Latin-9", "Grüße\n", "Hans M\xFCller"},
      {"CP437", "Hallo\n", "Hans M\x81ller"},
      {"UTF-8",
       "Gr\xFC\xDF"
       "e\n",
       "Hans Müller"},
  };
  for (const Case& c : cases) {
    Ini("FastRunNM = Yes\nMessageCharset = " + std::string(c.charset) + "\n");
    test::WriteFile(work_ / "entwurf", c.draft);
    const auto r = RunProgram(Kelvan(), Options({"entwurf"}));
    EXPECT_EQ(r.exit_code, 0) << c.charset << r.err;
    EXPECT_EQ(test::ReadFile(work_ / "entwurf"),
              c.draft + "-- \nBis bald,\n\n" + c.name + "\n... Erste Tagline\n")
        << c.charset;
  }
}

// With --echo the run follows the EM settings and takes its signature from KELVAN.SIG, not from
// the KELVAN.NMS that the fixture wrote. The line with a single blank between signature and
// tagline comes from InsertLine; no other test here turns it on or expects it.
TEST_F(DraftTest, TheBoardAndTheEchomailSettingsChooseTheLines) {
  Ini("FastRunEM = Yes\nShuffleEMSig = Yes\nInsertLine = Yes\nNoRepeat = 5\n");
  test::WriteFile(dir_ / "KELVAN.SIG",
                  "#SIGNATUR A\r\nEins\r\n#END\r\n#SIGNATUR B\r\nZwei\r\n#END\r\n");
  // The numbers count from 1: S=2 picks "Zwei" and T=2 picks "Zweite Tagline". The entry applies
  // because its A= equals the --board argument.
  test::WriteFile(dir_ / "KELVAN.GRP", "A=de.comp.lang;S=2;T=2;O=0;\n");
  test::WriteFile(work_ / "entwurf", "Text.\n");
  const auto r = RunProgram(Kelvan(), Options({"--echo", "--board=de.comp.lang", "entwurf"}));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(test::ReadFile(work_ / "entwurf"), "Text.\n-- \nZwei\n \n... Zweite Tagline\n");
  // With NoRepeat set, the tagline just used has to be on record for later runs.
  EXPECT_NE(test::ReadFile(dir_ / "KELVAN.HIS").find("Tagline=Zweite Tagline"), std::string::npos);
}

TEST_F(DraftTest, WithoutATerminalOrWithAProblemTheDraftStaysAsItWas) {
  Ini("");  // no fast run: the dialog is needed
  // The one line below the delimiter is short enough to be replaced in a successful run, so an
  // unchanged file proves that nothing was written.
  const std::string draft = "Text.\n-- \nAlt\n";
  test::WriteFile(work_ / "entwurf", draft);
  auto r = RunProgram(Kelvan(), Options({"entwurf"}));
  EXPECT_EQ(r.exit_code, 78);
  EXPECT_EQ(r.err, "Kein Terminal: der Auswahldialog braucht ein Terminal\n");
  EXPECT_EQ(test::ReadFile(work_ / "entwurf"), draft);

  // Fast run is on again, so the two failures below come from the file argument and not from the
  // missing terminal.
  Ini("FastRunNM = Yes\n");
  r = RunProgram(Kelvan(), Options({"fehlt"}));
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("Datei nicht gefunden: fehlt"), std::string::npos) << r.err;
  // A mistyped name must not leave a new file behind.
  EXPECT_FALSE(test::Exists(work_ / "fehlt"));

  r = RunProgram(Kelvan(), Options({}));
  EXPECT_EQ(r.exit_code, 64);
  EXPECT_EQ(r.err, "kelvan --draft: keine Datei angegeben (Hilfe: kelvan --help)\n");
}

TEST_F(DraftTest, EscLeavesTheDraftByteForByteAndOkWritesIt) {
  if (!test::TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  Ini("");
  // CR LF in the headers but no line end after the text. Ok has to add the missing CR LF before
  // the delimiter, and Esc must not add it.
  const std::string draft = "To: c@d.example\r\n\r\nText ohne Zeilenende";
  for (const bool ok : {false, true}) {
    test::WriteFile(work_ / "entwurf", draft);
    // Built anew in each round, so each key meets a freshly started dialog and the exit status
    // belongs to that key alone.
    test::TmuxDriver tmux(work_.path(), Kelvan(), {"--draft", work_ / "entwurf"},
                          {{"KELVAN_DIR", dir_.path()}, {"HOME", home_.path()}});
    // Has to come before the key press and the look at the screen: a key sent too early could miss
    // the dialog, and a search for "Origin" on an empty screen would succeed without proving
    // anything.
    ASSERT_TRUE(tmux.WaitForText("Signatur-Preview")) << tmux.ScreenText();
    EXPECT_EQ(tmux.ScreenText().find("─ Origin"), std::string::npos) << tmux.ScreenText();
    tmux.SendKeys({ok ? "Enter" : "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), ok ? 0 : 1);
    EXPECT_EQ(
        test::ReadFile(work_ / "entwurf"),
        ok ? draft + "\r\n-- \r\nBis bald,\r\n\r\nHans Müller\r\n... Erste Tagline\r\n" : draft);
  }
}

// kelvan-edit --draft as mutt runs it: the scripted editor writes the body, then the
// board comes from the headers.
TEST_F(DraftTest, KelvanEditRunsTheEditorThenTakesTheBoardFromTheHeaders) {
  Ini("FastRunNM = Yes\nShuffleNMSig = Yes\n");
  // The entry names the address in the To header. T=2 makes the match visible: without it the
  // draft would get the first tagline.
  test::WriteFile(dir_ / "KELVAN.GRP", "A=liste@lists.example;S=1;T=2;O=0;\n");
  // Appends one line to the file it is given, in place of a person typing. The quotes keep a path
  // with blanks in one piece.
  test::WriteFile(work_ / "editor", "#!/bin/sh\nprintf 'Text.\\n' >> \"$1\"\n");
  ::chmod((work_ / "editor").c_str(), 0755);
  // The build directory comes first, so a program that the script calls by name is the one just
  // built and not an installed one.
  const std::string path = std::string(KVN_BINARY_DIR) + ":" + std::getenv("PATH");
  struct Case {
    std::string editor;
    int exit_code;
    std::string expected;
  } const cases[] = {
      {work_ / "editor", 0,
       "To: Liste <liste@lists.example>\n\nText.\n-- \nBis bald,\n\nHans Müller\n"
       "... Zweite Tagline\n"},
      {"false", 1, "To: Liste <liste@lists.example>\n\n"},  // kelvan is not run
  };
  for (const Case& c : cases) {
    // Written anew for each case, since the first run changes it. The blanks in the name break any
    // step of the script that passes the path on unquoted.
    test::WriteFile(work_ / "entwurf mit Blank", "To: Liste <liste@lists.example>\n\n");
    RunOptions o = test::IsolatedRun({"--draft", "--net", work_ / "entwurf mit Blank"}, dir_.path(),
                                     home_.path(), work_.path());
    o.env["PATH"] = path;
    o.env["EDITOR"] = c.editor;
    // Editors' callers commonly prefer VISUAL to EDITOR, so a value from the tester's own
    // environment could replace the scripted editor.
    o.unset_env.push_back("VISUAL");
    const auto r = RunProgram(std::string(KVN_SOURCE_DIR) + "/src/hooks/kelvan-edit", o);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.editor << r.err;
    // After "false" the headers must stand alone: a failed editor passes its status 1 on and no
    // signature is added.
    EXPECT_EQ(test::ReadFile(work_ / "entwurf mit Blank"), c.expected) << c.editor;
  }
}

}  // namespace
}  // namespace kvn

// Finding and choosing in a real terminal: the find field, the change mark and the
// question before closing with unsaved lists, and NoRepeat's history across real runs.
#include "kelvan_screen_fixture.h"

#include <set>

namespace kvn {
namespace {

using namespace kvn::e2e;

TEST_F(KelvanScreenTest, FindFieldKeys) {
  auto tmux = StartScreen();
  tmux->SendKeys({"Tab", "/"});
  ASSERT_TRUE(tmux->WaitForText("Suche: ")) << tmux->ScreenText();
  tmux->SendText("TAGL");  // all three match: the first from the focused one on
  ASSERT_TRUE(tmux->WaitForText("Suche: TAGL")) << tmux->ScreenText();
  tmux->SendKeys({"Down", "C-n"});  // second, third
  tmux->SendKeys({"C-p"});          // back to the second
  tmux->SendText("K");              // typed into the field: no match, nothing confirmed
  ASSERT_TRUE(tmux->WaitForText("Suche: TAGLK")) << tmux->ScreenText();
  // Backspace searches again from the start entry (the first); Down goes on to the second.
  tmux->SendKeys({"BSpace", "Down", "Enter"});
  ASSERT_TRUE(test::WaitUntil([&] {
    return tmux->ScreenText().find("Suche:") == std::string::npos;
  })) << tmux->ScreenText();
  tmux->SendKeys({"C-f"});
  ASSERT_TRUE(tmux->WaitForText("Suche: ")) << tmux->ScreenText();
  tmux->SendText("dritte");
  ASSERT_TRUE(tmux->WaitForText("Suche: dritte")) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});  // back to the second tagline, the screen stays
  ASSERT_TRUE(test::WaitUntil([&] {
    return tmux->ScreenText().find("Suche:") == std::string::npos;
  })) << tmux->ScreenText();
  tmux->SendText("K");
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(Message(), Finished(kTaglines[1]));
}

// Over the narrow signature list the field shows the end of a long text after "◄",
// over the neighbouring frames; closing it gives the box's edge back.
TEST_F(KelvanScreenTest, FindFieldOverTheSignatures) {
  auto tmux = StartScreen();
  const auto row_starts = [&](const std::string& start) {
    return test::WaitUntil([&] {
      const std::vector<std::string> rows = tmux->Screen();
      return rows.size() > 10 && rows[10].starts_with(start);
    });
  };
  tmux->SendText("/");
  ASSERT_TRUE(row_starts("║ Suche: ─")) << tmux->ScreenText();
  tmux->SendText("abcdefghijklmn");
  ASSERT_TRUE(row_starts("║ Suche: ◄cdefghijklmn")) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});
  ASSERT_TRUE(row_starts("║└────────────┘ ┌─ Origin ─")) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
}

TEST_F(KelvanScreenTest, ChangeMarkAndTheQuestionOnEsc) {
  auto tmux = StartScreen();
  tmux->SendKeys({"Tab", "IC"});
  ASSERT_TRUE(tmux->WaitForText("New TagLine")) << tmux->ScreenText();
  tmux->SendText("Ganz neu");
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Tagline*")) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});
  ASSERT_TRUE(tmux->WaitForText("Änderungen an KELVAN.TAG speichern?")) << tmux->ScreenText();
  EXPECT_TRUE(tmux->WaitForText("Ja")) << tmux->ScreenText();
  EXPECT_NE(tmux->ScreenText().find("Nein"), std::string::npos);
  tmux->SendKeys({"M-a"});  // Abbruch: back to the screen, the change still marked
  ASSERT_TRUE(test::WaitUntil([&] {
    return tmux->ScreenText().find("speichern?") == std::string::npos;
  })) << tmux->ScreenText();
  EXPECT_NE(tmux->ScreenText().find("Tagline*"), std::string::npos);
  tmux->SendKeys({"C-c"});  // Ctrl+C asks as Esc does
  ASSERT_TRUE(tmux->WaitForText("speichern?")) << tmux->ScreenText();
  tmux->SendKeys({"j"});  // Ja: saved, closed, the message untouched
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"),
            Lines({"Ganz neu", kTaglines[0], kTaglines[1], kTaglines[2]}));
  EXPECT_EQ(Message(), kMessage);
}

TEST_F(KelvanScreenTest, F10ShowsWhatWasSaved) {
  auto tmux = StartScreen();
  tmux->SendKeys({"Tab", "Tab", "M-e"});
  ASSERT_TRUE(tmux->WaitForText("Edit Origin")) << tmux->ScreenText();
  tmux->SendText("Andere Origin");
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Origin*")) << tmux->ScreenText();
  tmux->SendKeys({"F10"});
  ASSERT_TRUE(tmux->WaitForText("Gespeichert: KELVAN.ORG")) << tmux->ScreenText();
  EXPECT_EQ(tmux->ScreenText().find("Origin*"), std::string::npos);
  // Two seconds later the items are back.
  EXPECT_TRUE(tmux->WaitForText("Shuffle Sig", std::chrono::seconds(5))) << tmux->ScreenText();
  // An edit confirmed with its text untouched changes nothing.
  tmux->SendKeys({"M-e"});
  ASSERT_TRUE(tmux->WaitForText("Edit Origin")) << tmux->ScreenText();
  tmux->SendKeys({"Enter"});
  ASSERT_TRUE(test::WaitUntil([&] {
    return tmux->ScreenText().find("Edit Origin") == std::string::npos;
  })) << tmux->ScreenText();
  EXPECT_EQ(tmux->ScreenText().find("Origin*"), std::string::npos) << tmux->ScreenText();
  tmux->SendKeys({"Escape"});  // nothing unsaved: no question
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.ORG"), Lines({"Andere Origin", kOrigins[1]}));
}

// Three taglines, NoRepeat 2, a random tagline per message: three real runs in a row
// give three different taglines, and KELVAN.HIS keeps the last two, newest first, in a
// terminal and without one (a fast run from a script). A run left with Esc writes no
// history.
class NoRepeatRunsTest : public KelvanScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  // One fast run, in a tmux window or with no terminal at all.
  void FastRun() {
    if (GetParam()) {
      auto tmux = Start();
      ASSERT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
      return;
    }
    WriteFile(prog() + "KELVAN.INI", kIni + extra_ini);
    test::RunOptions o;
    o.args = {"-c", test::ShellQuote(test::BuiltProgram("kelvan")) + " " + xp() +
                        "MSG.TXT < /dev/null > " + root.path() + "out.txt 2>&1"};
    o.env = Env();
    ASSERT_EQ(test::RunProgram("/bin/sh", o).exit_code, 0) << ReadFile(root.path() + "out.txt");
  }
};

TEST_P(NoRepeatRunsTest, HistoryAcrossThreeRuns) {
  extra_ini = "ShuffleTag = Yes\r\nNoRepeat = 2\r\nFastRunEM = Yes\r\n";
  std::vector<std::string> chosen;
  for (int run = 0; run < 3; ++run) {
    WriteFile(xp() + "MSG.TXT", kMessage);
    ASSERT_NO_FATAL_FAILURE(FastRun());
    const std::string message = Message();
    for (const std::string& t : kTaglines)
      if (message == Finished(t)) chosen.push_back(t);
    ASSERT_EQ(chosen.size(), static_cast<std::size_t>(run + 1)) << message;
  }
  EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 3u);
  const std::string history =
      "[KELVAN.HIS]\r\nSignatur=Normal\r\nSignatur=Normal\r\nTagline=" + chosen[2] +
      "\r\nTagline=" + chosen[1] + "\r\nOrigin=" + kOrigins[0] + "\r\nOrigin=" + kOrigins[0] +
      "\r\n";
  EXPECT_EQ(ReadFile(prog() + "KELVAN.HIS"), history);

  extra_ini = "ShuffleTag = Yes\r\nNoRepeat = 2\r\n";
  WriteFile(xp() + "MSG.TXT", kMessage);
  auto tmux = StartScreen();
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.HIS"), history);
}

INSTANTIATE_TEST_SUITE_P(Terminal, NoRepeatRunsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "InTmux" : "NoTerminal");
                         });

}  // namespace
}  // namespace kvn

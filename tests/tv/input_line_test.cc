// The input line: data, select-all, editing keys, selection, maximum length and
// horizontal scrolling, checked on the cells it draws.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

using testing::MakeDialog;

// A dialog at screen (0, 1); the input line at dialog (2, 1), 12 columns: screen
// columns 2..13 of row 2. Gray group: passive 50 -> 1F hmm? (see the figures below).
constexpr int kRow = 2;
// Dialog column 0 plus the view's own column 2.
constexpr int kLeft = 2;
// From the bounds, 14 - 2. The outer columns are kept for a blank or a scroll arrow, which leaves
// 10 for text.
constexpr int kWidth = 12;
constexpr std::uint8_t kActive = 0x1F;    // entry 50 (input line normal, focused)
constexpr std::uint8_t kSelected = 0x2F;  // entry 51
constexpr std::uint8_t kArrows = 0x1A;    // entry 52

// What the input line shows at one moment of the script. Text starts in view column 1, so the
// cursor column is the text position minus the scroll offset plus 1.
struct Shot {
  std::string text;  // the cells as CP437
  // One attribute byte for each cell, in the format that Attrs() builds.
  std::string attrs;
  // Counted from the left edge of the view; -1 means that the cursor is hidden.
  int cursor_col = -1;
  std::string data;
};

// The order of the members matters: app is built on screen, and input comes out of dialog. Tests
// queue keys and snapshots first, then run the dialog once, and look at shots afterwards.
struct InputFixture {
  THeadlessScreen screen{80, 25};
  TApplication app{screen};
  std::unique_ptr<TDialog> dialog = MakeDialog(0, 1, 40, 6);
  TInputLine* input = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 14, 2), 20));
  std::vector<Shot> shots;

  // Queues a snapshot instead of taking one: it is recorded when the running dialog reaches this
  // place in the script. The action holds this, so the fixture has to stay where it is until the
  // run is over.
  void Snap() {
    screen.PushAction([this] {
      shots.push_back({screen.RowText(kRow, kLeft, kWidth), screen.RowAttrs(kRow, kLeft, kWidth),
                       screen.Cursor().visible ? screen.Cursor().pos.x - kLeft : -1,
                       input->Text()});
    });
  }
  // Ends the script with Esc, so everything else has to be queued before the call. The dialog is
  // moved away, which makes a fixture good for one run. Returns the command that closed the
  // dialog, cmCancel for Esc.
  std::uint16_t Run(TDataRecord* data) {
    screen.PushKey(kbEsc);
    return app.ExecuteDialog(std::move(dialog), data);
  }
};

// Expands runs of (attribute, count): {kActive, 1}, {kSelected, 5}, {kActive, 6} gives the 12
// bytes of a full row.
std::string Attrs(std::initializer_list<std::pair<std::uint8_t, int>> runs) {
  std::string out;
  for (auto [a, n] : runs) out.append(static_cast<std::size_t>(n), static_cast<char>(a));
  return out;
}

TEST(InputLine, ReceivedDataIsSelectedWholeAndTypingReplacesIt) {
  InputFixture f;
  TDataRecord data{std::string("Hallo")};
  f.Snap();
  f.screen.PushText("X");
  f.Snap();
  f.Run(&data);
  // Fatal, because the lines below index both snapshots.
  ASSERT_EQ(f.shots.size(), 2u);
  EXPECT_EQ(f.shots[0].text, " Hallo      ");
  EXPECT_EQ(f.shots[0].attrs, Attrs({{kActive, 1}, {kSelected, 5}, {kActive, 6}}));
  // Five characters and the leading blank put the cursor at column 6, behind the selected text.
  EXPECT_EQ(f.shots[0].cursor_col, 6);
  EXPECT_EQ(f.shots[1].text, " X          ");
  EXPECT_EQ(f.shots[1].attrs, Attrs({{kActive, 12}}));
  EXPECT_EQ(f.shots[1].cursor_col, 2);
}

// Every case starts from "abcdef", selected whole with the cursor behind it at column 7. That is
// why a lone Backspace empties the line, and why many cases begin with End or Home to drop the
// selection.
struct EditCase {
  const char* name;
  std::vector<TEvent> events;
  std::string data;
  int cursor;  // column in the view
};

class InputEdits : public ::testing::TestWithParam<EditCase> {};

// Left then 'x': the cursor goes from position 6 to 5, the text becomes "abcdexf", and position 6
// is column 7. End, Left, Shift+Home selects "abcde", so 'Z' leaves "Zf" with the cursor at column
// 2.
TEST_P(InputEdits, EditTheText) {
  const EditCase& c = GetParam();
  InputFixture f;
  TDataRecord data{std::string("abcdef")};
  for (const TEvent& ev : c.events) f.screen.PushEvent(ev);
  f.Snap();
  f.Run(&data);
  EXPECT_EQ(f.shots[0].data, c.data);
  EXPECT_EQ(f.shots[0].cursor_col, c.cursor);
}

// Shift travels beside the key code, not in it, so selecting with Home or Right needs the second
// argument.
TEvent K(std::uint16_t key, std::uint8_t shift = 0) {
  return TEvent::Key(key, shift);
}
// Goes through an unsigned byte because char may be signed, and a character from 0x80 up would
// then turn negative.
TEvent C(char c) {
  return TEvent::Key(CharKeyCode(static_cast<std::uint8_t>(c)));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputEdits,
    ::testing::Values(
        EditCase{"EndAppends", {K(kbEnd), C('g')}, "abcdefg", 8},
        EditCase{"HomeInserts", {K(kbHome), C('x')}, "xabcdef", 2},
        EditCase{"LeftFromTheEnd", {K(kbLeft), C('x')}, "abcdexf", 7},
        EditCase{"RightStopsAtTheEnd", {K(kbEnd), K(kbRight), C('x')}, "abcdefx", 8},
        EditCase{"BackspaceDeletesTheSelection", {K(kbBack)}, "", 1},
        EditCase{"BackspaceBeforeTheCursor", {K(kbEnd), K(kbBack), K(kbBack)}, "abcd", 5},
        EditCase{"BackspaceAtTheStart", {K(kbHome), K(kbBack)}, "abcdef", 1},
        EditCase{"DelAtTheCursor", {K(kbHome), K(kbDel)}, "bcdef", 1},
        EditCase{"DelAtTheEnd", {K(kbEnd), K(kbDel)}, "abcdef", 7},
        EditCase{"InsertTogglesOverwrite", {K(kbHome), K(kbIns), C('X'), C('Y')}, "XYcdef", 3},
        EditCase{"ShiftHomeSelectsThenTypingReplaces",
                 {K(kbEnd), K(kbLeft), K(kbHome, kbShift), C('Z')},
                 "Zf",
                 2},
        EditCase{"ShiftRightSelectsThenDel",
                 {K(kbHome), K(kbRight, kbShift), K(kbRight, kbShift), K(kbDel)},
                 "cdef",
                 1},
        EditCase{"CtrlYClears", {K(0x1519)}, "", 1},
        EditCase{"AltLettersAreNotText", {K(kbAltK)}, "abcdef", 7}),
    [](const ::testing::TestParamInfo<EditCase>& param_info) { return param_info.param.name; });

// The fixture's line holds 20 characters, so the last 5 of the 25 typed are refused.
TEST(InputLine, MaximumLengthStopsTyping) {
  InputFixture f;
  TDataRecord data{std::string("")};
  f.screen.PushText(std::string(25, 'x'));
  f.Snap();
  f.Run(&data);
  EXPECT_EQ(f.shots[0].data, std::string(20, 'x'));
}

// Same limit as for typing, but applied when the dialog hands the data to the view; no key is
// pressed.
TEST(InputLine, LongerDataIsCutToTheMaximumLength) {
  InputFixture f;
  TDataRecord data{std::string(30, 'y')};
  f.Snap();
  f.Run(&data);
  EXPECT_EQ(f.shots[0].data, std::string(20, 'y'));
}

TEST(InputLine, ScrollsHorizontallyWithArrowMarkers) {
  InputFixture f;
  TDataRecord data{std::string("")};
  f.screen.PushText("abcdefghijklmno");  // 15 characters, 10 visible
  f.Snap();
  f.screen.PushKey(kbHome);
  f.Snap();
  // End brings the scroll offset back to 5, and Left moves the cursor to position 14, which is
  // still in view: 14 - 5 + 1 = column 10.
  f.screen.PushKey(kbEnd);
  f.screen.PushKey(kbLeft);
  f.Snap();
  f.Run(&data);
  ASSERT_EQ(f.shots.size(), 3u);
  // At the end: the first five characters scrolled out, ◄ on column 0.
  EXPECT_EQ(f.shots[0].text,
            "\x11"
            "fghijklmno ");
  EXPECT_EQ(f.shots[0].attrs, Attrs({{kArrows, 1}, {kActive, 11}}));
  // Position 15 with 5 characters scrolled out: 15 - 5 + 1 = 11, the last column, which stays free
  // for the cursor.
  EXPECT_EQ(f.shots[0].cursor_col, 11);
  // At the start: text beyond the right end, ► on the last column.
  EXPECT_EQ(f.shots[1].text, " abcdefghij\x10");
  EXPECT_EQ(f.shots[1].attrs, Attrs({{kActive, 11}, {kArrows, 1}}));
  EXPECT_EQ(f.shots[1].cursor_col, 1);
  // End then Left: the view scrolls to the end and stays there.
  EXPECT_EQ(f.shots[2].text,
            "\x11"
            "fghijklmno ");
  EXPECT_EQ(f.shots[2].cursor_col, 10);
}

// The first letter replaces all 15 characters while the view is scrolled. The offset has to go
// back to 0 with them, or the short new text would lie outside the left edge.
TEST(InputLine, TypingOverAScrolledSelectionShowsTheNewTextFromItsStart) {
  InputFixture f;
  TDataRecord data{std::string("abcdefghijklmno")};  // selected whole, scrolled to its end
  f.screen.PushText("xy");
  f.Snap();
  f.Run(&data);
  ASSERT_EQ(f.shots.size(), 1u);
  EXPECT_EQ(f.shots[0].text, " xy         ");
  EXPECT_EQ(f.shots[0].cursor_col, 3);
}

TEST(InputLine, DataComesBackUnlessCancelled) {
  {
    InputFixture f;
    TDataRecord data{std::string("alt")};
    // The default button turns Enter, pressed in the input line, into cmOK.
    f.dialog->Insert(std::make_unique<TButton>(TRect(2, 3, 12, 5), "O~K~", cmOK, bfDefault));
    f.screen.PushText("neu");
    f.screen.PushKey(kbEnter);
    // Calls ExecuteDialog directly because Run() would add an Esc, and here Enter closes the
    // dialog.
    EXPECT_EQ(f.app.ExecuteDialog(std::move(f.dialog), &data), cmOK);
    EXPECT_EQ(std::get<std::string>(data[0]), "neu");
  }
  {
    // The first fixture has given its dialog away, so the cancelled run needs a new one.
    InputFixture f;
    TDataRecord data{std::string("alt")};
    f.screen.PushText("neu");
    EXPECT_EQ(f.Run(&data), cmCancel);
    EXPECT_EQ(std::get<std::string>(data[0]), "alt");
  }
}

TEST(InputLine, FocusSelectsAllAndLeavingDropsTheSelection) {
  InputFixture f;
  auto* second = f.dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 14, 4), 20));
  second->SetText("zweite");
  // One entry for each input line, in insertion order.
  TDataRecord data{std::string("erste"), std::string("zweite")};
  std::vector<int> sel;
  f.screen.PushKey(kbTab);
  f.screen.PushAction([&] {
    // Leaving the first line collapses its selection to 0, 0. The second has all six letters of
    // "zweite" selected and the cursor behind them.
    sel = {f.input->sel_start, f.input->sel_end, second->sel_start, second->sel_end,
           second->cur_pos};
  });
  f.Run(&data);
  EXPECT_EQ(sel, (std::vector<int>{0, 0, 0, 6, 6}));
}

TEST(InputLine, MouseClickPlacesTheCursor) {
  InputFixture f;
  TDataRecord data{std::string("abcdef")};
  // View column 3 shows the third character, so the cursor goes to position 2, before 'c'. The
  // click also has to drop the initial selection, otherwise 'X' would replace the whole text.
  f.screen.PushClick({kLeft + 3, kRow});
  f.screen.PushText("X");
  f.Snap();
  f.Run(&data);
  EXPECT_EQ(f.shots[0].data, "abXcdef");
}

}  // namespace
}  // namespace kvn::tv

// Focus order, Tab and Shift+Tab, and labels with hot keys.
#include <gtest/gtest.h>

#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using testing::HeadlessApp;
using testing::MakeDialog;
using testing::RecorderView;

// Members initialise in declaration order, so dialog has to come before raw and the Insert calls
// that use it. ExecuteDialog takes the unique_ptr, after which raw, a, b and c are the way to
// reach the views. The tests read view state from actions while the dialog runs and afterwards
// compare addresses without dereferencing them.
struct ThreeViews {
  std::unique_ptr<TDialog> dialog = MakeDialog(10, 5, 30, 8);
  TDialog* raw = dialog.get();
  RecorderView* a = dialog->Insert(std::make_unique<RecorderView>(TRect(2, 1, 10, 2)));
  RecorderView* b = dialog->Insert(std::make_unique<RecorderView>(TRect(2, 2, 10, 3)));
  RecorderView* c = dialog->Insert(std::make_unique<RecorderView>(TRect(2, 3, 10, 4)));
};

// No event loop runs here: inserting the views is enough to select a.
TEST(Focus, FirstSelectableViewInInsertionOrderIsCurrent) {
  ThreeViews v;
  EXPECT_EQ(v.raw->Current(), v.a);
  EXPECT_TRUE(v.a->GetState(sfSelected));
}

// A view that names another owner is refused (and destroyed): the typed Insert gives
// nullptr, not a pointer to the destroyed view.
TEST(Focus, ARefusedInsertReturnsNull) {
  std::unique_ptr<TDialog> dialog = MakeDialog(10, 5, 30, 8);
  std::unique_ptr<TDialog> other = MakeDialog(10, 5, 30, 8);
  const std::size_t before = dialog->Subviews().size();  // its frame
  auto owned_elsewhere = std::make_unique<RecorderView>(TRect(2, 1, 10, 2));
  owned_elsewhere->owner = other.get();
  EXPECT_EQ(dialog->Insert(std::move(owned_elsewhere)), nullptr);
  EXPECT_EQ(dialog->Insert(std::unique_ptr<RecorderView>()), nullptr);
  EXPECT_EQ(dialog->Subviews().size(), before);
}

// With b disabled the Tab ring is a, c. Tab gives c, then a again; Shift+Tab from a wraps
// backwards to c, then returns to a.
TEST(Focus, TabFollowsInsertionOrderSkippingADisabledView) {
  HeadlessApp h;
  ThreeViews v;
  v.b->SetState(sfDisabled, true);
  std::vector<TView*> seen;
  // Queued actions run between the keys, so each call records the view that is current after the
  // keys queued before it. The call ahead of the first Tab records the starting view.
  auto note = [&] { seen.push_back(v.raw->Current()); };
  h.screen.PushAction(note);
  h.screen.PushKey(kbTab);
  h.screen.PushAction(note);
  h.screen.PushKey(kbTab);  // wraps around to the first
  h.screen.PushAction(note);
  h.screen.PushKey(kbShiftTab);
  h.screen.PushAction(note);
  h.screen.PushKey(kbShiftTab);
  h.screen.PushAction(note);
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(v.dialog), nullptr);
  EXPECT_EQ(seen, (std::vector<TView*>{v.a, v.c, v.a, v.c, v.a}));
}

TEST(Focus, FocusedStateFollowsTheChainUpToTheApplication) {
  HeadlessApp h;
  ThreeViews v;
  // The flags start at the opposite of the expected values, so an action that does not run fails
  // the test.
  bool a_focused = false;
  bool c_focused_after_tab = false;
  bool a_still_focused = true;
  h.screen.PushAction([&] { a_focused = v.a->GetState(sfFocused); });
  // Nothing is disabled in this test, so reaching c from a takes two Tabs, by way of b.
  h.screen.PushKey(kbTab);
  h.screen.PushKey(kbTab);
  h.screen.PushAction([&] {
    c_focused_after_tab = v.c->GetState(sfFocused);
    a_still_focused = v.a->GetState(sfFocused) || v.a->GetState(sfSelected);
  });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(v.dialog), nullptr);
  EXPECT_TRUE(a_focused);
  EXPECT_TRUE(c_focused_after_tab);
  EXPECT_FALSE(a_still_focused);
}

TEST(Focus, KeysReachOnlyTheFocusedView) {
  HeadlessApp h;
  ThreeViews v;
  h.screen.PushText("x");
  // Splits the typed text between two views: "x" goes to a, "y" to b. Tab itself shows up in a's
  // list and not in b's, because b gains the focus as a result of that key.
  h.screen.PushKey(kbTab);
  h.screen.PushText("y");
  std::vector<std::uint16_t> a_keys;
  std::vector<std::uint16_t> b_keys;
  h.screen.PushAction([&] {
    a_keys = v.a->keys;
    b_keys = v.b->keys;
  });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(v.dialog), nullptr);
  // The focused view sees Tab before the dialog moves the focus with it.
  EXPECT_EQ(a_keys, (std::vector<std::uint16_t>{'x', kbTab}));
  EXPECT_EQ(b_keys, std::vector<std::uint16_t>{'y'});
}

TEST(Focus, ClickFocusesASelectableView) {
  HeadlessApp h;
  ThreeViews v;
  TView* current = nullptr;
  // The dialog lies at screen (10, 5); view c at (2, 3) inside it.
  h.screen.PushClick({13, 8});
  // View c covers screen columns 12 to 19 of row 8, so the click at column 13 lands in its second
  // cell.
  h.screen.PushAction([&] { current = v.raw->Current(); });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(v.dialog), nullptr);
  EXPECT_EQ(current, v.c);
}

// Insertion order sets the scene: first starts with the focus, and plain, inserted last, is where
// Shift+Tab from first arrives by wrapping round.
struct LabelledDialog {
  std::unique_ptr<TDialog> dialog = MakeDialog(10, 5, 40, 8);
  TDialog* raw = dialog.get();
  TInputLine* first = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 1, 30, 2), 20));
  TInputLine* second = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 3, 30, 4), 20));
  // The letter between the tildes is the hot key, and the tildes take up no cell. The label is
  // handed the pointer to its control, so second has to be declared above it.
  TLabel* label = dialog->Insert(std::make_unique<TLabel>(TRect(2, 3, 11, 4), "~S~econd", second));
  RecorderView* plain = dialog->Insert(std::make_unique<RecorderView>(TRect(2, 5, 11, 6)));
};

// The focus starts in an input line, so this also shows that the Alt combination gets past a view
// that takes plain letters.
TEST(Focus, LabelHotKeyWithAltFocusesItsControl) {
  HeadlessApp h;
  LabelledDialog d;
  TView* current = nullptr;
  h.screen.PushKey(kbAltS);
  h.screen.PushAction([&] { current = d.raw->Current(); });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(d.dialog), nullptr);
  EXPECT_EQ(current, d.second);
}

TEST(Focus, LabelLetterAloneWorksOnlyWhenTheFocusedViewLeavesIt) {
  HeadlessApp h;
  LabelledDialog d;
  TView* after_typing_in_input = nullptr;
  TView* after_typing_elsewhere = nullptr;
  std::string first_text;
  // The input line takes the letter itself.
  h.screen.PushText("s");
  // The text is copied while the dialog runs, since the dialog is handed over to ExecuteDialog.
  h.screen.PushAction([&] {
    after_typing_in_input = d.raw->Current();
    first_text = d.first->Text();
  });
  // The recorder view does not take it, so the label sees it in the post-process pass.
  h.screen.PushKey(kbShiftTab);
  // Focus is on plain by now. A forward Tab would have landed on second, the label's own control,
  // and the check could not tell the hot key from the Tab. The capital here also shows that the
  // case of the letter does not matter.
  h.screen.PushText("S");
  h.screen.PushAction([&] { after_typing_elsewhere = d.raw->Current(); });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(d.dialog), nullptr);
  EXPECT_EQ(after_typing_in_input, d.first);
  EXPECT_EQ(first_text, "s");
  EXPECT_EQ(after_typing_elsewhere, d.second);
}

TEST(Focus, LabelLightsUpWhileItsControlHasTheFocus) {
  HeadlessApp h;
  LabelledDialog d;
  bool lit_before = true;
  bool lit_after = false;
  std::uint8_t attr_before = 0;
  std::uint8_t attr_after = 0;
  // The label lies at screen (12, 8); its text starts after one blank, so the "e"
  // after the hot key S is at column 14.
  h.screen.PushAction([&] {
    lit_before = d.label->light;
    attr_before = h.screen.Attr(14, 8);
  });
  // Tab moves the focus from first to second, the control linked to the label.
  h.screen.PushKey(kbTab);
  h.screen.PushAction([&] {
    lit_after = d.label->light;
    attr_after = h.screen.Attr(14, 8);
  });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(d.dialog), nullptr);
  EXPECT_FALSE(lit_before);
  EXPECT_TRUE(lit_after);
  // Gray dialog: label normal 38 -> 70, selected 39 -> 7F (hot key letter aside).
  EXPECT_EQ(attr_before, 0x70);
  EXPECT_EQ(attr_after, 0x7F);
}

}  // namespace
}  // namespace kvn::tv

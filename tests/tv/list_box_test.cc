// The list box: arrows, Page Up/Down, focus, scrolling, the linked scroll bar, mouse.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

using testing::MakeDialog;

// The number in a text equals its index, so Items(20) runs from "Item 0" to "Item 19" and a drawn
// row tells which item it shows.
std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// A dialog at screen (0, 1) with a 5-row list box at dialog (2, 1) (screen rows 2..6)
// and its scroll bar at dialog column 12.
struct ListFixture {
  // The order of the members matters: app needs screen, the list needs the bar's pointer, and the
  // list reads items through a pointer, so items has to outlive dialog.
  THeadlessScreen screen{80, 25};
  TApplication app{screen};
  std::vector<std::string> items = Items(20);
  std::unique_ptr<TDialog> dialog = MakeDialog(0, 1, 40, 10);
  TScrollBar* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(12, 1, 13, 6)));
  TListBox* list = dialog->Insert(std::make_unique<TListBox>(TRect(2, 1, 12, 6), bar));

  ListFixture() { list->NewList(&items); }

  struct State {
    int focused, top, bar_value;
    std::string first_row;
  };
  std::vector<State> states;
  // Queues a snapshot that is taken when the running dialog reaches it, so it shows the effect of
  // the input pushed before this call.
  void Note() {
    screen.PushAction([this] {
      states.push_back({list->focused, list->top_item, bar->value, screen.RowText(2, 2, 10)});
    });
  }
  // Esc goes in last to end the dialog. The dialog is moved away, so a fixture runs once, and
  // input and actions have to be queued before the call.
  void Run() {
    screen.PushKey(kbEsc);
    app.ExecuteDialog(std::move(dialog), nullptr);
  }
};

struct KeyCase {
  std::vector<std::uint16_t> keys;
  int focused, top;
};

class ListKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ListKeys, MoveTheFocusAndKeepItInView) {
  const KeyCase& c = GetParam();
  ListFixture f;
  for (auto k : c.keys) f.screen.PushKey(k);
  f.Note();
  f.Run();
  ASSERT_EQ(f.states.size(), 1u);
  EXPECT_EQ(f.states[0].focused, c.focused);
  EXPECT_EQ(f.states[0].top, c.top);
  EXPECT_EQ(f.states[0].bar_value, c.focused);  // the bar follows
}

// A page is 5 items and the list scrolls just far enough: Page Down from 0 gives focus 5 and top 5
// - 4 = 1. Five pages would reach 25 and stop at 19, top 15. Home and End stay within the visible
// rows, so End with top 0 gives 4, while the Ctrl keys go to the ends of the list.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeys,
    ::testing::Values(KeyCase{{}, 0, 0}, KeyCase{{kbDown}, 1, 0}, KeyCase{{kbUp}, 0, 0},
                      KeyCase{{kbDown, kbDown, kbUp}, 1, 0}, KeyCase{{kbPgDn}, 5, 1},
                      KeyCase{{kbPgDn, kbPgDn}, 10, 6}, KeyCase{{kbPgDn, kbPgUp}, 0, 0},
                      KeyCase{{kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn}, 19, 15},
                      KeyCase{{kbCtrlPgDn}, 19, 15}, KeyCase{{kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
                      KeyCase{{kbCtrlPgDn, kbUp, kbUp, kbUp, kbUp, kbUp}, 14, 14},
                      KeyCase{{kbDown, kbDown, kbEnd}, 4, 0}, KeyCase{{kbPgDn, kbHome}, 1, 1}));

TEST(ListBox, DrawsTheVisibleItemsFromColumnOne) {
  ListFixture f;
  f.screen.PushKey(kbPgDn);
  std::vector<std::string> rows;
  f.screen.PushAction([&] {
    for (int y = 2; y < 7; ++y) rows.push_back(f.screen.RowText(y, 2, 10));
  });
  f.Run();
  EXPECT_EQ(rows, (std::vector<std::string>{" Item 1   ", " Item 2   ", " Item 3   ", " Item 4   ",
                                            " Item 5   "}));
}

TEST(ListBox, FocusItemScrollsAndMovesTheBar) {
  ListFixture f;
  // Item 12 becomes the last of five rows, so top is 12 - 4 = 8; going back to 3, above that top,
  // makes 3 the first row.
  f.list->FocusItem(12);
  EXPECT_EQ(f.list->focused, 12);
  EXPECT_EQ(f.list->top_item, 8);
  EXPECT_EQ(f.bar->value, 12);
  f.list->FocusItem(3);
  EXPECT_EQ(f.list->top_item, 3);
  f.list->FocusItem(99);  // clamped
  EXPECT_EQ(f.list->focused, 19);
  f.list->FocusItem(-4);
  EXPECT_EQ(f.list->focused, 0);
}

TEST(ListBox, MouseClickFocusesTheItemUnderIt) {
  ListFixture f;
  f.screen.PushClick({5, 5});  // row 3 of the list
  f.Note();
  f.Run();
  EXPECT_EQ(f.states[0].focused, 3);
}

TEST(ListBox, ScrollBarClickMovesTheFocus) {
  ListFixture f;
  // The bar ends at dialog row 5, which is screen row 6. Two clicks, one item each, lead from 0 to
  // 2.
  f.screen.PushClick({12, 6});  // the down arrow at the bar's last row
  f.screen.PushClick({12, 6});
  f.Note();
  f.Run();
  EXPECT_EQ(f.states[0].focused, 2);
  EXPECT_EQ(f.states[0].bar_value, 2);
}

TEST(ListBox, NewListFocusesTheFirstEntryAndSetRangeFollowsChanges) {
  ListFixture f;
  f.list->FocusItem(7);
  std::vector<std::string> other = Items(3);
  f.list->NewList(&other);
  EXPECT_EQ(f.list->range, 3);
  EXPECT_EQ(f.list->focused, 0);
  other.insert(other.begin(), "Neu");
  // The list reads the caller's vector, so the new text needs no second NewList, but the count is
  // held apart and has to be set: 3 + 1 = 4.
  f.list->SetRange(static_cast<int>(other.size()));
  EXPECT_EQ(f.list->GetText(0, 80), "Neu");
  EXPECT_EQ(f.list->range, 4);
  f.list->NewList(static_cast<const std::vector<std::string>*>(nullptr));
  EXPECT_EQ(f.list->range, 0);
  EXPECT_EQ(f.list->GetText(0, 80), "");
}

TEST(ListBox, ShowsAStringCollection) {
  ListFixture f;
  TStringCollection lines;
  lines.Insert("b");
  lines.Insert("a");
  f.list->NewList(&lines);
  EXPECT_EQ(f.list->range, 2);
  EXPECT_EQ(f.list->GetText(0, 80), "a");
}

TEST(ListBox, DisabledListCannotBeFocusedButShowsItsItems) {
  ListFixture f;
  auto* second = f.dialog->Insert(std::make_unique<TListBox>(TRect(20, 1, 30, 6), nullptr));
  second->NewList(&f.items);
  f.list->SetState(sfDisabled, true);
  // Run moves f.dialog away, so the action, which runs later, needs a pointer taken beforehand.
  TDialog* dialog = f.dialog.get();
  TView* current = nullptr;
  f.screen.PushKey(kbTab);
  f.screen.PushKey(kbTab);  // around again: the disabled list is skipped
  f.screen.PushAction([&] { current = dialog->Current(); });
  f.Run();
  EXPECT_EQ(current, second);
  EXPECT_EQ(f.screen.RowText(2, 2, 10), " Item 0   ");
}

}  // namespace
}  // namespace kvn::tv

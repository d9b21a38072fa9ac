// Palette mapping: a list box in each dialog colour group, the black-and-white and
// monochrome palettes, and entries changed by the application.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

using testing::MakeDialog;

struct GroupCase {
  int group;
  std::uint8_t normal, focused, selected, divider;
};

class ListBoxColours : public ::testing::TestWithParam<GroupCase> {};

// Two list boxes; the first has the focus. Its focused item shows the focused colour,
// the second list's focused item the selected colour, other items the normal colour.
TEST_P(ListBoxColours, MapThroughTheDialogGroup) {
  const GroupCase& c = GetParam();
  THeadlessScreen screen(80, 25);
  TApplication app(screen);
  std::vector<std::string> items{"eins", "zwei", "drei"};
  auto dialog = MakeDialog(0, 1, 40, 10);
  dialog->palette = c.group;
  auto* first = dialog->Insert(std::make_unique<TListBox>(TRect(2, 1, 12, 4), nullptr));
  auto* second = dialog->Insert(std::make_unique<TListBox>(TRect(14, 1, 24, 4), nullptr));
  first->NewList(&items);
  second->NewList(&items);
  std::string attrs;
  screen.PushAction([&] {
    // Both lists start at screen row 2 with a blank first column, so columns 3 and 15 hold the
    // first letters. Row 2 is item 0, the focused item of both lists, and row 3 is item 1. Four
    // bytes in one string allow a single comparison.
    attrs = {static_cast<char>(screen.Attr(3, 2)), static_cast<char>(screen.Attr(3, 3)),
             static_cast<char>(screen.Attr(15, 2)), static_cast<char>(screen.Attr(15, 3))};
  });
  std::uint8_t divider = 0;
  // Asked through MapColor while the dialog is open, as the four cells read above do not show the
  // divider.
  screen.PushAction([&] { divider = first->MapColor(5); });
  screen.PushKey(kbEsc);
  app.ExecuteDialog(std::move(dialog), nullptr);
  EXPECT_EQ(attrs, std::string({static_cast<char>(c.focused), static_cast<char>(c.normal),
                                static_cast<char>(c.selected), static_cast<char>(c.normal)}));
  EXPECT_EQ(divider, c.divider);
}

INSTANTIATE_TEST_SUITE_P(Groups, ListBoxColours,
                         ::testing::Values(GroupCase{dpGrayDialog, 0x30, 0x2F, 0x3E, 0x31},
                                           GroupCase{dpBlueDialog, 0x30, 0x2F, 0x3E, 0x31},
                                           GroupCase{dpCyanDialog, 0x70, 0x2F, 0x7E, 0x71}));

TEST(Palette, DialogGroupsUseTheirOwnEntries) {
  THeadlessScreen screen(80, 25);
  TApplication app(screen);
  app.Init();
  // Static text is dialog colour 6: entries 37, 69 and 101.
  for (auto [group, expected] : {std::pair{dpGrayDialog, 0x70}, std::pair{dpBlueDialog, 0x1E},
                                 std::pair{dpCyanDialog, 0x3E}}) {
    auto dialog = MakeDialog(0, 1, 20, 5);
    dialog->palette = group;
    auto* text = dialog->Insert(std::make_unique<TStaticText>(TRect(1, 1, 5, 2), "x"));
    // A view's colour is mapped through its owners up to the application's palette, so the dialog
    // goes on the desktop before the colour is asked for. raw is kept for Destroy, as the
    // unique_ptr is empty after the move.
    TDialog* raw = app.desk_top->Insert(std::move(dialog));
    EXPECT_EQ(text->MapColor(1), expected) << "group " << group;
    app.desk_top->Destroy(raw);
  }
}

struct KindCase {
  PaletteKind kind;
  bool color_in_use;
  std::uint8_t desktop, list_normal, list_focused;
};

class PaletteKinds : public ::testing::TestWithParam<KindCase> {};

// The kind is given once by the screen and once by TApplicationOptions. In the second half the
// screen keeps its colour default, so the two rows other than kColor show that the option wins.
TEST_P(PaletteKinds, ChosenByTheApplicationOrTheBackend) {
  const KindCase& c = GetParam();
  THeadlessScreen screen(80, 25, c.kind);  // the backend's default
  TApplication app(screen);
  app.Init();
  EXPECT_EQ(app.GetPaletteKind(), c.kind);
  EXPECT_EQ(app.desk_top->background->MapColor(1), c.desktop);
  auto dialog = MakeDialog(0, 1, 20, 5);
  auto* list = dialog->Insert(std::make_unique<TListBox>(TRect(1, 1, 10, 3), nullptr));
  app.desk_top->Insert(std::move(dialog));
  EXPECT_EQ(list->ColorPaletteInUse(), c.color_in_use);
  EXPECT_EQ(list->MapColor(1), c.list_normal);
  EXPECT_EQ(list->MapColor(3), c.list_focused);

  // The same choice made by the application on a colour backend.
  THeadlessScreen colour(80, 25);
  TApplication chosen(colour, TApplicationOptions{.palette = c.kind});
  EXPECT_EQ(chosen.GetPaletteKind(), c.kind);
  EXPECT_EQ(chosen.AppPalette(), StandardAppPalette(c.kind));
}

// The black-and-white and monochrome rows expect the same attributes, so GetPaletteKind is what
// tells them apart on the backend side.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PaletteKinds,
    ::testing::Values(KindCase{PaletteKind::kColor, true, 0x71, 0x30, 0x2F},
                      KindCase{PaletteKind::kBlackWhite, false, 0x70, 0x07, 0x70},
                      KindCase{PaletteKind::kMonochrome, false, 0x70, 0x07, 0x70}));

class OwnPaletteApp : public TApplication {
 public:
  // The entries are set before Init, so the views it builds are drawn with them from the start.
  // Entry 57 is the 26th of the gray group, which starts at 32.
  explicit OwnPaletteApp(TScreenBackend& backend) : TApplication(backend) {
    // AppPalette gives a reference to the application's own table; were it the shared standard
    // one, StandardColourTableFigures could find 0x08 at entry 1 instead of 0x71.
    AppPalette()[1] = 0x08;
    AppPalette()[57] = 0x07;
    Init();
  }
};

TEST(Palette, ApplicationMayChangeEntries) {
  THeadlessScreen screen(80, 25);
  OwnPaletteApp app(screen);
  // No event loop runs here, so the drawn cells are brought to the screen by hand before they are
  // read.
  app.FlushScreen();
  EXPECT_EQ(screen.Attr(5, 5), 0x08);  // desktop background
  EXPECT_EQ(screen.Char(5, 5), 0xB0);
  auto dialog = MakeDialog(0, 1, 20, 5);
  auto* list = dialog->Insert(std::make_unique<TListBox>(TRect(1, 1, 10, 3), nullptr));
  app.desk_top->Insert(std::move(dialog));
  EXPECT_EQ(list->MapColor(1), 0x07);  // gray group list normal
  EXPECT_EQ(list->MapColor(3), 0x2F);  // unchanged entry 58
}

TEST(Palette, StandardColourTableFigures) {
  const TPalette& p = StandardAppPalette(PaletteKind::kColor);
  // Entries count from 1, so 127 is the last valid index, and the size is checked first. Entries
  // 32, 64 and 96 begin the gray, blue and cyan groups: dialog colour 6 of the gray one is 32 + 6
  // - 1 = 37.
  ASSERT_EQ(p.Size(), 127u);
  EXPECT_EQ(p[1], 0x71);
  EXPECT_EQ(p[32], 0x70);
  EXPECT_EQ(p[64], 0x17);
  EXPECT_EQ(p[96], 0x37);
  EXPECT_EQ(p[127], 0x00);
  EXPECT_EQ(StandardAppPalette(PaletteKind::kMonochrome)[94], 0x01);
  EXPECT_EQ(StandardAppPalette(PaletteKind::kBlackWhite)[62], 0x08);
}

}  // namespace
}  // namespace kvn::tv

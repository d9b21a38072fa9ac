// The program's own views on the headless screen: cells and attributes as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tv/tv.h"
#include "ui/app_palette.h"
#include "ui/boxes.h"
#include "ui/color_text.h"
#include "ui/edit_entry.h"
#include "ui/flat_button.h"
#include "ui/title_bar.h"

namespace kvn {
namespace {

using namespace kvn::tv;

// A plain application with the program's palette; the desktop starts on screen row 1.
class ViewsTest : public ::testing::Test {
 protected:
  ViewsTest() : screen(80, 25) {}

  std::unique_ptr<TApplication> MakeApp() {
    auto app = std::make_unique<TApplication>(screen);
    ApplySelectionPalette(app->AppPalette(), app->GetPaletteKind());
    app->Init();
    return app;
  }

  THeadlessScreen screen;
};

TEST_F(ViewsTest, FlatButtonsOf11And12ColumnsAndTheDefaultProtocol) {
  std::uint16_t result = 0;
  screen.PushAction([&] {
    // Dialog at screen (0, 1); the buttons on screen rows 3, 5 and 7 from column 2.
    EXPECT_EQ(screen.RowUtf8(3, 2, 11), "►   OK    ◄");
    EXPECT_EQ(screen.RowUtf8(5, 2, 12), "►    OK    ◄");
    EXPECT_EQ(screen.RowUtf8(7, 2, 11), "► Abbruch ◄");
    // The focused default button is drawn selected (black group: 1F), its hot key too.
    EXPECT_EQ(screen.Attr(2, 3), 0x1F);
    EXPECT_EQ(screen.Attr(6, 3), 0x1F);
    EXPECT_EQ(screen.Attr(12, 3), 0x1F);
    // Normal buttons: 17 with the hot key in 1F; ► and ◄ always in the main colour.
    EXPECT_EQ(screen.Attr(2, 5), 0x17);
    EXPECT_EQ(screen.Attr(7, 5), 0x17);
    EXPECT_EQ(screen.Attr(8, 5), 0x1F) << "the hot key K";
    EXPECT_EQ(screen.Attr(9, 5), 0x17);
    EXPECT_EQ(screen.Attr(13, 5), 0x17);
  });
  screen.PushKey(kbTab);  // the second button grabs the default
  screen.PushAction([&] {
    EXPECT_EQ(screen.Attr(2, 3), 0x17) << "no longer the default";
    EXPECT_EQ(screen.Attr(2, 5), 0x1F);
  });
  screen.PushKey(kbEnter);  // presses the new default
  auto app = MakeApp();
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Knoepfe");
  dialog->Insert(std::make_unique<FlatButton>(TRect(2, 2, 13, 3), "O~K~", cmOK, bfDefault));
  dialog->Insert(std::make_unique<FlatButton>(TRect(2, 4, 14, 5), "O~K~", cmYes, bfNormal));
  dialog->Insert(std::make_unique<FlatButton>(TRect(2, 6, 13, 7), "Abbruch~", cmCancel, bfNormal));
  dialog->ResetCurrent();
  result = app->ExecuteDialog(std::move(dialog), nullptr);
  EXPECT_EQ(result, cmYes);
}

TEST_F(ViewsTest, FlatButtonHotKeyAltAndPlainLetterAndSpace) {
  struct Case {
    std::uint16_t key;
    std::uint16_t expect;
  } cases[] = {
      {kbAltK, cmYes}, {CharKeyCode('k'), cmYes}, {CharKeyCode('K'), cmYes}, {kbSpace, cmOK}};
  for (const Case& c : cases) {
    THeadlessScreen s(80, 25);
    s.PushKey(c.key);
    s.PushKey(kbEsc);
    TApplication app(s);
    app.Init();
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "");
    // The focused button has no hot key; the other one has K.
    dialog->Insert(std::make_unique<FlatButton>(TRect(2, 2, 13, 3), "Los", cmOK, bfDefault));
    dialog->Insert(std::make_unique<FlatButton>(TRect(2, 4, 13, 5), "O~K~", cmYes, bfNormal));
    dialog->ResetCurrent();
    EXPECT_EQ(app.ExecuteDialog(std::move(dialog), nullptr), c.expect) << c.key;
  }
}

TEST_F(ViewsTest, FlatButtonClickPressesAndDisabledCommandDisablesIt) {
  screen.PushIdle();  // the changed command set reaches the buttons
  screen.PushAction([&] { EXPECT_EQ(screen.Attr(2, 5), 0x18) << "disabled colour"; });
  screen.PushClick({4, 5});   // the disabled one: nothing
  screen.PushClick({12, 3});  // the last column of the enabled one
  auto app = MakeApp();
  app->DisableCommand(cmYes);
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "");
  dialog->Insert(std::make_unique<FlatButton>(TRect(2, 2, 13, 3), "Eins", cmOK, bfNormal));
  dialog->Insert(std::make_unique<FlatButton>(TRect(2, 4, 13, 5), "Zwei", cmYes, bfNormal));
  EXPECT_EQ(app->ExecuteDialog(std::move(dialog), nullptr), cmOK);
}

// With bfGrabFocus a click first takes the focus as the framework's button does: without
// ofFirstClick that click only focuses, the next one presses.
TEST_F(ViewsTest, FlatButtonGrabFocusWithoutFirstClickOnlyFocusesOnTheFirstClick) {
  auto app = MakeApp();
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "");
  dialog->Insert(std::make_unique<FlatButton>(TRect(2, 2, 13, 3), "Eins", cmYes, bfNormal));
  FlatButton* grab =
      dialog->Insert(std::make_unique<FlatButton>(TRect(2, 4, 13, 5), "Zwei", cmOK, bfGrabFocus));
  grab->options &= static_cast<std::uint16_t>(~ofFirstClick);
  TDialog* shown = dialog.get();
  bool checked = false;
  screen.PushClick({4, 5});
  screen.PushAction([&] {
    checked = true;
    EXPECT_EQ(shown->Current(), grab) << "the first click focuses";
  });
  screen.PushClick({4, 5});
  EXPECT_EQ(app->ExecuteDialog(std::move(dialog), nullptr), cmOK);
  EXPECT_TRUE(checked) << "the first click did not press";
}

TEST_F(ViewsTest, ColorTextOfOneColumnRunsDownAndMonochromeTakesTheStaticColour) {
  for (PaletteKind kind : {PaletteKind::kColor, PaletteKind::kMonochrome}) {
    THeadlessScreen s(80, 25, kind);
    s.PushAction([&] {
      for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(s.Char(5, 3 + y), static_cast<std::uint8_t>('1' + y));
        // Colour: the own attribute; monochrome: the static text colour of the group.
        EXPECT_EQ(s.Attr(5, 3 + y), kind == PaletteKind::kColor ? 0x4E : 0x70);
      }
    });
    s.PushKey(kbEsc);
    TApplication app(s);
    app.Init();
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "");
    dialog->Insert(std::make_unique<ColorText>(TRect(5, 2, 6, 11), "123456789", 0x4E));
    app.ExecuteDialog(std::move(dialog), nullptr);
  }
}

TEST_F(ViewsTest, TitleLineCentredOnRowZero) {
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(0, 29, 21), "KELVANE[tm] V1.52 Pro");
    EXPECT_EQ(screen.Attr(29, 0), 0x0E);
    EXPECT_EQ(screen.Attr(49, 0), 0x0E);
    EXPECT_EQ(screen.Attr(28, 0), 0x03);
    EXPECT_EQ(screen.Attr(50, 0), 0x03);
    EXPECT_EQ(screen.RowText(0, 0, 29), std::string(29, ' '));
  });
  screen.PushKey(kbEsc);
  auto app = MakeApp();
  app->Insert(std::make_unique<TitleBar>(TRect(0, 0, 80, 1), nullptr));
  app->ExecuteDialog(std::make_unique<TDialog>(TRect(10, 5, 30, 10), ""), nullptr);
  EXPECT_EQ(TitleText().size(), 21u);
}

// The editor's input line with a 60-character text: 48 columns, brackets outside, 46
// characters visible. Receiving the text selects it all with the cursor at its end, so
// the start lies out of view (◄); Home shows the start, and ► then tells of more text.
TEST_F(ViewsTest, BracketInputLineWithSixtyCharacters) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += static_cast<char>('A' + i % 26);
  // The editor: desktop (17, 2) is screen (17, 3); the input line at (12, 1) inside it.
  const int x0 = 17 + 12, y = 3 + 1;
  screen.PushAction([&] {
    EXPECT_NE(screen.RowText(y - 1, 17, 61).find("New TagLine"), std::string::npos);
    EXPECT_EQ(screen.Char(x0, y), '[');
    EXPECT_EQ(screen.Char(x0 + 47, y), ']');
    EXPECT_EQ(screen.Char(x0 + 1, y), 17) << "◄ over the first visible character";
    EXPECT_EQ(screen.RowText(y, x0 + 2, 45), text.substr(15, 45));
    EXPECT_EQ(screen.Attr(x0, y), 0x07);
    EXPECT_EQ(screen.Attr(x0 + 47, y), 0x07);
    // Everything selected: white on green, the arrow's cell included.
    EXPECT_EQ(screen.Attr(x0 + 1, y), 0x2F);
    EXPECT_EQ(screen.Attr(x0 + 46, y), 0x2F);
    EXPECT_EQ(screen.Cursor().pos.x, x0 + 1 + 60 - 14);
  });
  screen.PushKey(kbHome);
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(y, x0 + 1, 45), text.substr(0, 45));
    EXPECT_EQ(screen.Char(x0 + 46, y), 16) << "► over the last visible character";
    EXPECT_EQ(screen.Attr(x0 + 46, y), 0x07);
    EXPECT_EQ(screen.Attr(x0 + 2, y), 0x0F) << "focused, nothing selected";
    EXPECT_EQ(screen.Cursor().pos.x, x0 + 1);
  });
  screen.PushKey(kbEnter);
  auto app = MakeApp();
  EXPECT_EQ(EditEntry(*app, text, false, EntryKind::kTagline), text);
}

TEST_F(ViewsTest, EditEntryCutsTo75AndCancelGivesNothing) {
  struct Case {
    std::vector<std::uint16_t> keys;
    std::string expect;
  } cases[] = {
      {{kbEnter}, std::string(75, 'x')},  {{kbAltK}, std::string(75, 'x')}, {{kbEsc}, ""},
      {{CharKeyCode('K'), kbEnter}, "K"},  // typing replaces the selected text
      {{kbTab, kbTab, kbEnter}, ""},       // Enter on Abbruch
  };
  for (const Case& c : cases) {
    THeadlessScreen s(80, 25);
    for (auto k : c.keys) s.PushKey(k);
    TApplication app(s);
    app.Init();
    EXPECT_EQ(EditEntry(app, std::string(80, 'x'), true, EntryKind::kOrigin), c.expect);
  }
  EXPECT_EQ(EditEntryTitle(true, EntryKind::kTagline), "Edit TagLine");
  EXPECT_EQ(EditEntryTitle(false, EntryKind::kTagline), "New TagLine");
  EXPECT_EQ(EditEntryTitle(true, EntryKind::kOrigin), "Edit Origin");
  EXPECT_EQ(EditEntryTitle(false, EntryKind::kOrigin), "New Origin");
}

// Inset and raised boxes in the three colour groups: the edge characters and, by
// group, the light and dark attributes of the sides.
TEST_F(ViewsTest, BoxEdgesAndTheirAttributes) {
  struct Case {
    int group;
    bool raised;
    std::uint8_t top_left, bottom_right;
  } cases[] = {{0, false, 0x10, 0x1F}, {1, false, 0x30, 0x3F}, {2, false, 0x08, 0x07},
               {0, true, 0x1F, 0x10},  {1, true, 0x3F, 0x30},  {2, true, 0x7F, 0x70},
               {7, false, 0x08, 0x07}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << (c.raised ? " raised" : " inset"));
    THeadlessScreen s(80, 25);
    // The box (2, 2, 12, 7) of a dialog at the desktop's origin: screen x 2..11, y 3..7.
    s.PushAction([&] {
      EXPECT_EQ(s.RowUtf8(3, 2, 10), "┌────────┐");
      EXPECT_EQ(s.RowUtf8(4, 2, 10).substr(0, 3), "│");
      EXPECT_EQ(s.RowUtf8(7, 2, 10), "└────────┘");
      EXPECT_EQ(s.Attr(2, 3), c.top_left);
      EXPECT_EQ(s.Attr(5, 3), c.top_left);
      EXPECT_EQ(s.Attr(2, 5), c.top_left);
      EXPECT_EQ(s.Attr(2, 7), c.top_left) << "the left edge owns its lower corner";
      EXPECT_EQ(s.Attr(11, 3), c.bottom_right) << "the right edge owns its upper corner";
      EXPECT_EQ(s.Attr(11, 5), c.bottom_right);
      EXPECT_EQ(s.Attr(5, 7), c.bottom_right);
    });
    s.PushKey(kbEsc);
    TApplication app(s);
    app.Init();
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 12), "");
    InsertBox(*dialog, TRect(2, 2, 12, 7),
              c.raised ? RaisedBoxColors(c.group) : InsetBoxColors(c.group));
    app.ExecuteDialog(std::move(dialog), nullptr);
  }
}

}  // namespace
}  // namespace kvn

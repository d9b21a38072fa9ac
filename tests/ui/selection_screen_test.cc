// The whole selection screen on the headless backend: the application with its title
// and status line, the dialog, its commands and idle duties, on real files in a
// temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixed_clock.h"
#include "scripted_random.h"
#include "test_support.h"
#include "tv/tv.h"
#include "ui/selection_app.h"

namespace kvn {
namespace {

using namespace kvn::tv;
using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const std::string kBody = "Hallo,\r\nTest.\r\n";

// The text inside a message box over the dialog, row by row: what lies between the box's
// double frame (the dialog's own frame at the screen's edges left out).
std::string BoxText(const THeadlessScreen& s) {
  std::string text;
  for (int y = 0; y < s.Size().y; ++y) {
    const std::string row = s.RowText(y, 1, s.Size().x - 2);
    const std::size_t a = row.find('\xBA');
    const std::size_t b = row.rfind('\xBA');
    if (a != std::string::npos && b > a) text += row.substr(a + 1, b - a - 1) + "\n";
  }
  return text;
}

class SelectionScreenTest : public ::testing::Test {
 protected:
  SelectionScreenTest() : clock(DateTime{1997, 3, 5, 9, 4, 7, 0}) {
    std::filesystem::create_directory(root / "xp");
    WriteFile(prog() + "KELVAN.SIG",
              "#SIGNATUR Normal\r\nGruss\r\nHans\r\n#END\r\n#SIGNATUR Kurz\r\n-- H.\r\n#END\r\n");
    WriteFile(prog() + "KELVAN.NMS", "#SIGNATUR Netz\r\nCiao\r\n#END\r\n");
    WriteFile(prog() + "KELVAN.TAG", "Tag eins\r\nTag zwei\r\nTag drei\r\n");
    WriteFile(prog() + "KELVAN.ORG", "Origin eins\r\nOrigin zwei\r\n");
    WriteFile(xp() + "BOX.BFG", "Boxname=2:2457/400\r\nPointname=12\r\n");
    host.HostDir = xp();
    host.message_path = xp() + "MSG.TXT";
    Marker("$KVN-EM /ECHO/TEST");
  }

  std::string prog() const { return root.path(); }
  std::string xp() const { return root.path() + "xp/"; }

  void Marker(const std::string& marker) {
    host.MarkerLine = marker;
    host.mail_type =
        marker.find("$KVN-NM") != std::string::npos ? MailType::Netmail : MailType::Echomail;
    WriteFile(host.message_path, marker + "\r\n" + kBody);
  }

  // Builds and runs the application on `screen`, whose script was pushed before.
  void Run() {
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(screen, ctx);
    EXPECT_EQ(app.Run(), cmQuit);
  }

  // The screen as shown after the first idle pass, row by row as UTF-8; then Esc.
  std::vector<std::string> FirstScreen() {
    std::vector<std::string> rows;
    screen.PushIdle();
    screen.PushAction([&] {
      for (int y = 0; y < 25; ++y) rows.push_back(screen.RowUtf8(y));
    });
    screen.PushKey(kbEsc);
    Run();
    return rows;
  }
  std::string Message() { return ReadFile(host.message_path); }

  TempDir root;
  HostState host;
  Settings settings;
  FixedClock clock;
  ScriptedRandom random;
  Stardate stardate;
  THeadlessScreen screen{80, 25};
};

// The first screen of an echomail, cell by cell as text.
TEST_F(SelectionScreenTest, EchomailFirstScreen) {
  const std::vector<std::string> rows = FirstScreen();
  const std::vector<std::string> expected = {
      "                             KELVANE[tm] V1.52 Pro                              ",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║┌ Signatur ──┐ ┌─ Tagline ───────────────────────────────────────────────────┐║",
      "║│ Normal     ▲ │ Tag eins                                                    ▲║",
      "║│ Kurz       ■ │ Tag zwei                                                    ■║",
      "║│            ▒ │ Tag drei                                                    ▒║",
      "║│            ▒ │                                                             ▒║",
      "║│            ▒ │                                                             ▒║",
      "║│            ▒ │                                                             ▼║",
      "║│            ▼ └─────────────────────────────────────────────────────────────┘║",
      "║└────────────┘ ┌─ Origin ────────────────────────────────────────────────────┐║",
      "║┌────────────┐ │ Origin eins                                                 ▲║",
      "║│►   OK    ◄ │ │ Origin zwei                                                 ■║",
      "║│            │ │                                                             ▒║",
      "║│► Abbruch ◄ │ │                                                             ▼║",
      "║└────────────┘ └─────────────────────────────────────────────────────────────┘║",
      "║┌ Signatur-Preview ──────────────────────────────────────────────────────────┐║",
      "║│ Gruss                                                                      │║",
      "║│ Hans                                                                       │║",
      "║│                                                                            │║",
      "║│                                                                            │║",
      "║│                                                                            │║",
      "║└────────────────────────────────────────────────────────────────────────────┘║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      " Shuffle Sig  Tag  Origin  Alles  │ Einfg-Neu  Edit │  F10 Save                 ",
  };
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t y = 0; y < expected.size(); ++y) EXPECT_EQ(rows[y], expected[y]) << y;
}

// The netmail without origins: the tagline box runs down to row 14 of the dialog.
TEST_F(SelectionScreenTest, NetmailWithoutOriginsFirstScreen) {
  Marker("$KVN-NM /PM/SYSOP");
  const std::vector<std::string> rows = FirstScreen();
  const std::vector<std::string> expected = {
      "                             KELVANE[tm] V1.52 Pro                              ",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║┌ Signatur ──┐ ┌─ Tagline ───────────────────────────────────────────────────┐║",
      "║│ Netz       ▲ │ Tag eins                                                    ▲║",
      "║│            ▓ │ Tag zwei                                                    ■║",
      "║│            ▓ │ Tag drei                                                    ▒║",
      "║│            ▓ │                                                             ▒║",
      "║│            ▓ │                                                             ▒║",
      "║│            ▓ │                                                             ▒║",
      "║│            ▼ │                                                             ▒║",
      "║└────────────┘ │                                                             ▒║",
      "║┌────────────┐ │                                                             ▒║",
      "║│►   OK    ◄ │ │                                                             ▒║",
      "║│            │ │                                                             ▒║",
      "║│► Abbruch ◄ │ │                                                             ▼║",
      "║└────────────┘ └─────────────────────────────────────────────────────────────┘║",
      "║┌ Signatur-Preview ──────────────────────────────────────────────────────────┐║",
      "║│ Ciao                                                                       │║",
  };
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t y = 0; y < expected.size(); ++y) EXPECT_EQ(rows[y], expected[y]) << y;
}

// The edges of the preview box, whose right edge no scroll bar covers, in each colour
// group; the inside of the dialog takes the group's colours as well.
TEST_F(SelectionScreenTest, BoxEdgesFollowTheColourGroup) {
  struct Case {
    int color;
    std::uint8_t dark, light, list_normal;
  } cases[] = {{0, 0x10, 0x1F, 0x30}, {1, 0x30, 0x3F, 0x70}, {2, 0x08, 0x07, 0x07}};
  for (const Case& c : cases) {
    THeadlessScreen s(80, 25);
    settings.Color = static_cast<std::int16_t>(c.color);
    s.PushAction([&] {
      EXPECT_EQ(s.Char(40, 16), 196);
      EXPECT_EQ(s.Attr(40, 16), c.dark) << "top, Color " << c.color;
      EXPECT_EQ(s.Attr(1, 18), c.dark) << "left";
      EXPECT_EQ(s.Char(1, 16), 218);
      EXPECT_EQ(s.Attr(40, 22), c.light) << "bottom";
      EXPECT_EQ(s.Attr(78, 18), c.light) << "right";
      EXPECT_EQ(s.Char(78, 22), 217);
      EXPECT_EQ(s.Attr(20, 4), c.list_normal) << "a tagline that is not focused";
    });
    s.PushKey(kbEsc);
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(s, ctx);
  }
}

// While a button has the focus, F10, Einfg and Alt+E are off: their items are drawn in
// the disabled colour and F10 saves nothing.
TEST_F(SelectionScreenTest, EditingItemsDisabledWhileAButtonHasTheFocus) {
  int f10 = 0;
  screen.PushIdle();
  screen.PushAction([&] {
    f10 = static_cast<int>(screen.RowText(24).find("F10"));
    ASSERT_GT(f10, 0);
    EXPECT_EQ(screen.Attr(f10, 24), 0x0E) << "hot key colour while enabled";
    EXPECT_EQ(screen.Attr(f10 + 4, 24), 0x03);
  });
  for (int i = 0; i < 4; ++i) screen.PushKey(kbTab);  // tag, origin, preview, OK
  screen.PushIdle();
  screen.PushIdle();
  screen.PushAction([&] {
    EXPECT_EQ(screen.Attr(f10, 24), 0x08) << "disabled";
    EXPECT_EQ(screen.Attr(f10 + 4, 24), 0x08);
    const int ins = static_cast<int>(screen.RowText(24).find("Einfg"));
    EXPECT_EQ(screen.Attr(ins, 24), 0x08);
    EXPECT_EQ(screen.Attr(1, 24), 0x03) << "Shuffle Sig stays enabled";
  });
  screen.PushKey(kbF10);
  screen.PushKey(kbEsc);
  std::filesystem::remove(prog() + "KELVAN.TAG");
  Run();
  EXPECT_FALSE(Exists(prog() + "KELVAN.TAG"));
}

// Alt+T picks a tagline with one draw below the count; OK then writes it.
TEST_F(SelectionScreenTest, AltTThenOkWritesThePickedTagline) {
  random.Push(2);
  screen.PushKey(kbAltT);
  screen.PushKey(CharKeyCode('k'));  // the plain hot key of OK, from the signature list
  Run();
  EXPECT_EQ(random.picks, 1);
  EXPECT_EQ(random.last_bound, 3u);
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Tag drei");
  EXPECT_EQ(ReadFile(xp() + "ORIGIN.KVN"), "Origin eins\r\n");
}

TEST_F(SelectionScreenTest, EnterOnAbbruchCancels) {
  for (int i = 0; i < 5; ++i) screen.PushKey(kbTab);
  screen.PushKey(kbEnter);
  Run();
  EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody);
  EXPECT_FALSE(Exists(xp() + "ORIGIN.KVN"));
}

TEST_F(SelectionScreenTest, FastRunClosesAtTheFirstEventFetch) {
  settings.FastRunEM = true;
  Run();
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Tag eins");
}

// The preview follows the signature focus at the next idle pass, for any block index
// and any number of lines.
TEST_F(SelectionScreenTest, PreviewFollowsTheSignatureFocusWithoutLimits) {
  std::string sig;
  for (int b = 0; b < 300; ++b) {
    sig += "#SIGNATUR B" + std::to_string(b) + "\r\n";
    const int lines = b == 299 ? 300 : 1;
    for (int l = 0; l < lines; ++l)
      sig += "Block " + std::to_string(b) + " Zeile " + std::to_string(l) + "\r\n";
    sig += "#END\r\n";
  }
  WriteFile(prog() + "KELVAN.SIG", sig);
  screen.PushKey(kbDown);
  screen.PushIdle();
  screen.PushAction([&] { EXPECT_EQ(screen.RowText(17, 3, 14), "Block 1 Zeile "); });
  screen.PushKey(kbEnd);
  screen.PushIdle();
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(17, 3, 18), "Block 299 Zeile 0 ");
    EXPECT_EQ(screen.RowText(21, 3, 18), "Block 299 Zeile 4 ");
  });
  for (int i = 0; i < 3; ++i) screen.PushKey(kbTab);  // to the preview
  for (int i = 0; i < 80; ++i) screen.PushKey(kbPgDn);
  screen.PushAction([&] { EXPECT_EQ(screen.RowText(21, 3, 20), "Block 299 Zeile 299 "); });
  screen.PushKey(kbEsc);
  Run();
}

// A signature line wider than any string of the old program (ASCII art, a long link)
// reaches the message whole, also after its stardate is expanded; the preview shows
// what fits.
TEST_F(SelectionScreenTest, LongSignatureLinesReachTheMessageWhole) {
  const std::string art(300, '#');
  const std::string dated = std::string(250, '-') + " $STARDATE " + std::string(20, '=');
  WriteFile(prog() + "KELVAN.SIG", "#SIGNATUR Lang\r\n" + art + "\r\n" + dated + "\r\n#END\r\n");
  screen.PushIdle();
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(17, 3, 76), std::string(75, '#') + "\xb3");
    EXPECT_EQ(screen.RowText(18, 3, 76), std::string(75, '-') + "\xb3");
  });
  screen.PushKey(kbAltK);
  Run();
  const std::string expanded =
      std::string(250, '-') + " " + stardate.Text(clock) + " " + std::string(20, '=');
  EXPECT_EQ(Message(), kBody + art + "\r\n" + expanded + "\r\n... Tag eins");
}

// Einfg opens the editor with a copy of the focused tagline; the new text goes in above
// it, keeps the focus, and F10 writes the list to the tagline file.
TEST_F(SelectionScreenTest, NewTaglineThenF10WritesTheFile) {
  screen.PushKey(kbTab);
  screen.PushKey(kbDown);
  screen.PushKey(kbIns);
  screen.PushAction([&] {
    EXPECT_NE(screen.RowText(3).find("New TagLine"), std::string::npos);
    EXPECT_EQ(screen.RowText(4, 30, 8), "Tag zwei");
  });
  screen.PushKey(kbHome);  // a status-line key: the editor ignores it
  screen.PushText("Neu");
  screen.PushKey(kbEnter);
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(4, 17, 9), " Neu     ");
    EXPECT_EQ(screen.RowText(5, 17, 9), " Tag zwei");
  });
  screen.PushKey(kbF10);
  screen.PushAction([&] {
    EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), "Tag eins\r\nNeu\r\nTag zwei\r\nTag drei\r\n");
  });
  screen.PushKey(kbAltK);
  Run();
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Neu");
}

// F10 on a UTF-8 tagline file changes only the edited entry's bytes: the byte-order mark,
// the LF line ends, the typographic quotes and the line too long for the list stay.
TEST_F(SelectionScreenTest, F10OnAUtf8FileChangesOnlyTheEditedEntry) {
  const std::string first = "\xEF\xBB\xBF\xE2\x80\x9ETag\xE2\x80\x9C eins\n";
  const std::string third = "Tag drei " + std::string(90, '.') + "\n";
  WriteFile(prog() + "KELVAN.TAG", first + "Tag zw\xC3\xB6lf\n" + third);
  screen.PushKey(kbTab);
  screen.PushKey(kbDown);
  screen.PushKey(kbAltE);
  screen.PushText("Tag \x84");
  screen.PushKey(kbEnter);
  screen.PushKey(kbF10);
  screen.PushKey(kbEsc);
  Run();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), first + "Tag \xC3\xA4\n" + third);
}

// A save that fails says so in a box naming the file; the list stays in memory and the
// old file is untouched.
TEST_F(SelectionScreenTest, FailedSaveShowsAMessageAndKeepsTheOldFile) {
  settings.TagFile = "TAGS/KELVAN.TAG";  // in a directory that does not exist
  WriteFile(prog() + "KELVAN.TAG", "alt\r\n");
  screen.PushKey(kbTab);
  screen.PushKey(kbIns);
  screen.PushText("Neu");
  screen.PushKey(kbEnter);
  screen.PushKey(kbF10);
  screen.PushAction([&] {
    const std::string box = BoxText(screen);
    EXPECT_TRUE(test::HasLine(box, "Die Datei")) << box;
    EXPECT_TRUE(test::HasLine(box, prog() + "TAGS/KELVAN.TAG")) << box;
    EXPECT_TRUE(
        test::HasLine(box, "konnte nicht gespeichert werden (Datei nicht gefunden, Fehler 2)."))
        << box;
    EXPECT_TRUE(
        test::HasLine(box, "Die alte Datei ist unver\x84ndert, die Liste bleibt im Speicher"))
        << box;
    EXPECT_TRUE(test::HasLine(box, "erhalten.")) << box;
  });
  screen.PushKey(kbEnter);  // closes the message
  screen.PushKey(kbAltK);
  screen.PushText("n");  // not saved: the message is written all the same
  Run();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), "alt\r\n");
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Neu");
}

// Alt+E on the second origin replaces it in place; the file changes only with F10.
TEST_F(SelectionScreenTest, EditOriginReplacesInPlace) {
  screen.PushKey(kbTab);
  screen.PushKey(kbTab);
  screen.PushKey(kbDown);
  screen.PushKey(kbAltE);
  screen.PushAction([&] { EXPECT_NE(screen.RowText(3).find("Edit Origin"), std::string::npos); });
  screen.PushText("Anders");
  screen.PushKey(kbEnter);
  screen.PushKey(CharKeyCode('K'));
  screen.PushText("n");  // the question before OK: not saved
  Run();
  EXPECT_EQ(ReadFile(xp() + "ORIGIN.KVN"), "Anders\r\n");
  EXPECT_EQ(ReadFile(prog() + "KELVAN.ORG"), "Origin eins\r\nOrigin zwei\r\n");
}

// An empty tagline list: Alt+E opens no editor (there is nothing to edit), Einfg
// inserts at index 0.
TEST_F(SelectionScreenTest, EmptyListEditsNothingButTakesANewEntry) {
  WriteFile(prog() + "KELVAN.TAG", "");
  screen.PushKey(kbTab);
  screen.PushKey(kbAltE);
  screen.PushAction([&] { EXPECT_EQ(screen.RowText(3).find("Edit TagLine"), std::string::npos); });
  screen.PushKey(kbIns);
  screen.PushAction([&] { EXPECT_NE(screen.RowText(3).find("New TagLine"), std::string::npos); });
  screen.PushText("Neu");
  screen.PushKey(kbEnter);
  screen.PushKey(kbF10);
  screen.PushKey(kbEsc);
  Run();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), "Neu\r\n");
}

// With UseTagLine off the tagline list cannot be focused, but Alt+T still picks.
TEST_F(SelectionScreenTest, DisabledTaglineListIsSkippedButShuffled) {
  settings.UseTagLine = false;
  random.Push(1);
  screen.PushKey(kbTab);  // from the signatures straight to the origins
  screen.PushKey(kbDown);
  screen.PushKey(kbAltT);
  screen.PushKey(kbEnter);
  Run();
  EXPECT_EQ(random.picks, 1);
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n");
  EXPECT_EQ(ReadFile(xp() + "ORIGIN.KVN"), "Origin zwei\r\n");
}

// --- Screen sizes and live resizing ---------------------------------------------------

// Every cell of the last flushed screen, characters and attributes.
struct Cells {
  std::vector<std::string> text;
  std::vector<std::string> attrs;
};

Cells Capture(const THeadlessScreen& s) {
  Cells c;
  for (int y = 0; y < s.Size().y; ++y) {
    c.text.push_back(s.RowText(y));
    c.attrs.push_back(s.RowAttrs(y));
  }
  return c;
}

void ExpectSameCells(const Cells& got, const Cells& want, const std::string& what) {
  ASSERT_EQ(got.text.size(), want.text.size()) << what;
  for (std::size_t y = 0; y < want.text.size(); ++y) {
    EXPECT_EQ(got.text[y], want.text[y]) << what << ", row " << y;
    EXPECT_EQ(got.attrs[y], want.attrs[y]) << what << ", attributes of row " << y;
  }
}

class SelectionScreenSizeTest : public SelectionScreenTest {
 protected:
  // The first screen of a fresh start at `w` x `h`; `check` looks at it too.
  Cells FreshStart(int w, int h, const std::function<void(const THeadlessScreen&)>& check = {}) {
    THeadlessScreen s(w, h);
    Cells cells;
    s.PushIdle();
    s.PushAction([&] {
      cells = Capture(s);
      if (check) check(s);
    });
    s.PushKey(kbEsc);
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(s, ctx);
    return cells;
  }
};

// Smaller screens take their rows from the preview only; wider ones widen the tagline,
// origin and preview boxes to the dialog's right edge, scroll bars with them.
TEST_F(SelectionScreenSizeTest, LayoutFollowsTheScreenSize) {
  struct Case {
    int w, h;
    int preview_rows;
  } cases[] = {{80, 22, 2}, {80, 24, 4}, {80, 25, 5}, {132, 43, 23}};
  for (const Case& c : cases) {
    const std::string at = std::to_string(c.w) + " x " + std::to_string(c.h);
    FreshStart(c.w, c.h, [&](const THeadlessScreen& s) {
      // The left part stays where it is on 80 x 25.
      EXPECT_EQ(s.RowText(3, 3, 6), "Normal") << at;
      EXPECT_EQ(s.RowText(12, 2, 11), "\x10   OK    \x11") << at;
      EXPECT_EQ(s.RowText(3, 18, 8), "Tag eins") << at;
      // Tagline, origin and preview boxes end at the dialog's right edge, the tagline
      // and origin scroll bars on them.
      const int edge = c.w - 2;
      EXPECT_EQ(s.Char(edge + 1, 3), 186) << at;
      for (int y : {2, 10, 16}) EXPECT_EQ(s.Char(edge, y), 191) << at << ", row " << y;
      EXPECT_EQ(s.Char(edge, 3), 30) << at;
      EXPECT_EQ(s.Char(edge, 11), 30) << at;
      // The preview has the rows that are left; the status line stays the last row.
      EXPECT_EQ(s.RowText(17, 3, 5), "Gruss") << at;
      EXPECT_EQ(s.Char(1, 16 + c.preview_rows + 1), 192) << at;
      EXPECT_EQ(s.Char(0, c.h - 2), 200) << at;
      EXPECT_EQ(s.RowText(c.h - 1, 1, 11), "Shuffle Sig") << at;
    });
  }
}

// From 95 columns on a tagline of 75 characters shows whole.
TEST_F(SelectionScreenSizeTest, LongTaglineShowsWholeFrom95Columns) {
  const std::string tagline(75, 'x');
  WriteFile(prog() + "KELVAN.TAG", tagline + "y\r\n");
  FreshStart(95, 25, [&](const THeadlessScreen& s) {
    EXPECT_EQ(s.RowText(3, 18, 75), tagline);
    EXPECT_EQ(s.Char(93, 3), 30) << "the scroll bar follows";
  });
  FreshStart(94, 25, [&](const THeadlessScreen& s) {
    EXPECT_EQ(s.RowText(3, 18, 74), std::string(74, 'x'));
    EXPECT_EQ(s.Char(92, 3), 30);
  });
}

// After each sequence of sizes the screen equals a fresh start at the last size, cell
// by cell; keys typed while the screen was too small wait and then take effect.
TEST_F(SelectionScreenSizeTest, ResizeEndsInTheLayoutOfAFreshStart) {
  struct Case {
    const char* name;
    std::vector<TPoint> sizes;
  };
  std::vector<TPoint> burst;
  for (int i = 0; i < 50; ++i) burst.push_back({80 + (i * 7) % 60, 22 + (i * 5) % 30});
  burst.push_back({100, 30});
  const Case cases[] = {{"shrink below the minimum and back", {{70, 20}, {80, 25}}},
                        {"grow and shrink", {{120, 40}, {80, 24}}},
                        {"a burst of 50", burst}};
  for (const Case& c : cases) {
    const TPoint last = c.sizes.back();
    const Cells want = FreshStart(last.x, last.y);
    THeadlessScreen s(80, 25);
    Cells got;
    for (TPoint size : c.sizes) {
      s.PushAction([&s, size] { s.Resize(size.x, size.y); });
      s.PushIdle();
    }
    s.PushIdle();
    s.PushAction([&] { got = Capture(s); });
    s.PushKey(kbEsc);
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(s, ctx);
    ExpectSameCells(got, want, c.name);
  }
  EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody) << "a resize never writes";
}

// Lists keep their focus and top rows through resizes: the screen after shrinking and
// growing back is the one before, cell by cell, with a list scrolled down.
TEST_F(SelectionScreenSizeTest, ListsKeepFocusAndTopRowsThroughResizes) {
  std::string taglines;
  for (int i = 0; i < 20; ++i) taglines += "Tag " + std::to_string(i) + "\r\n";
  WriteFile(prog() + "KELVAN.TAG", taglines);
  THeadlessScreen s(80, 25);
  Cells before;
  Cells after;
  s.PushKey(kbTab);
  for (int i = 0; i < 12; ++i) s.PushKey(kbDown);
  s.PushIdle();
  s.PushAction([&] { before = Capture(s); });
  for (TPoint size : {TPoint{120, 40}, TPoint{70, 20}, TPoint{80, 22}, TPoint{80, 25}}) {
    s.PushAction([&s, size] { s.Resize(size.x, size.y); });
    s.PushIdle();
  }
  s.PushAction([&] { after = Capture(s); });
  s.PushKey(CharKeyCode('K'));
  SelectionContext ctx{host, settings, prog(), clock, random, stardate};
  SelectionApp app(s, ctx);
  EXPECT_EQ(before.text[3].substr(18, 6), "Tag 7 ") << "scrolled: the focus on the last row";
  ExpectSameCells(after, before, "after the resizes");
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Tag 12");
}

TEST_F(SelectionScreenSizeTest, TooSmallShowsOnlyTheNoticeAndKeysWait) {
  THeadlessScreen s(80, 25);
  s.PushAction([&] { s.Resize(79, 30); });
  s.PushIdle();
  s.PushAction([&] {
    std::string all;
    for (int y = 0; y < 30; ++y) all += s.RowText(y);
    EXPECT_EQ(all.find_first_not_of(' '), 15u * 79 + 21) << "centred on row 15";
    EXPECT_EQ(s.RowText(15, 21, 37), "Terminal zu klein: mindestens 80 x 22");
    EXPECT_EQ(all.find("KELVANE"), std::string::npos);
  });
  s.PushKey(kbDown);            // waits
  s.PushKey(CharKeyCode('k'));  // waits: OK only once the dialog is back
  s.PushAction([&] { EXPECT_FALSE(Exists(xp() + "ORIGIN.KVN")); });
  s.PushAction([&] { s.Resize(80, 22); });
  SelectionContext ctx{host, settings, prog(), clock, random, stardate};
  SelectionApp app(s, ctx);
  EXPECT_EQ(Message(), kBody + "-- H.\r\n... Tag eins") << "Down, then K, on the second block";
}

// Esc still closes while the screen is too small, writing nothing.
TEST_F(SelectionScreenSizeTest, EscClosesWhileTooSmall) {
  THeadlessScreen s(80, 25);
  s.PushAction([&] { s.Resize(60, 10); });
  s.PushIdle();
  s.PushKey(kbEsc);
  SelectionContext ctx{host, settings, prog(), clock, random, stardate};
  SelectionApp app(s, ctx);
  EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody);
}

// An open entry editor keeps its text and cursor through a resize, also through a
// screen that was too small for a while.
TEST_F(SelectionScreenSizeTest, EditorKeepsTextAndCursorThroughResizes) {
  THeadlessScreen s(80, 25);
  TCursorState before;
  s.PushKey(kbTab);
  s.PushKey(kbIns);
  s.PushText("Neuer Text");
  s.PushKey(kbLeft);
  s.PushAction([&] { before = s.Cursor(); });
  for (TPoint size : {TPoint{120, 40}, TPoint{70, 20}, TPoint{100, 24}}) {
    s.PushAction([&s, size] { s.Resize(size.x, size.y); });
    s.PushIdle();
  }
  s.PushAction([&] {
    EXPECT_NE(s.RowText(3).find("New TagLine"), std::string::npos);
    EXPECT_EQ(s.RowText(4, 30, 10), "Neuer Text");
    EXPECT_EQ(s.Cursor(), before);
  });
  s.PushText("!");
  s.PushKey(kbEnter);
  s.PushKey(kbAltK);
  s.PushText("n");  // the new tagline is not saved
  SelectionContext ctx{host, settings, prog(), clock, random, stardate};
  SelectionApp app(s, ctx);
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Neuer Tex!t");
}

// Ctrl+C: in the dialog as Esc (nothing written), in the editor it closes the editor.
TEST_F(SelectionScreenTest, CtrlCClosesLikeEsc) {
  screen.PushKey(kbTab);
  screen.PushKey(kbIns);
  screen.PushText("Weg");
  screen.PushKey(kbCtrlC, kbCtrlShift);
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(3).find("New TagLine"), std::string::npos) << "editor closed";
    EXPECT_EQ(screen.RowText(3, 18, 8), "Tag eins");
  });
  screen.PushKey(kbCtrlC, kbCtrlShift);
  Run();
  EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody);
}

}  // namespace
}  // namespace kvn

namespace kvn {
namespace {

using namespace kvn::tv;

// The find field: "/" or Ctrl+F on a list opens it over the bottom edge of the list's
// box; typed characters move the focus, Enter keeps it, Esc goes back.
TEST_F(SelectionScreenTest, SearchInTheTaglinesKeepsTheFoundEntryOnEnter) {
  WriteFile(prog() + "KELVAN.TAG", "Tag eins\r\nTag zwei\r\nTag drei\r\nZwei mal\r\n");
  screen.PushKey(kbTab);
  screen.PushText("/");
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(9, 17, 12), "\xc4 Suche:  \xc4\xc4");
    EXPECT_EQ(screen.Attr(18, 9), 0x1E);
  });
  screen.PushText("ZWEI");
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(9, 17, 15), "\xc4 Suche: ZWEI \xc4");
    EXPECT_EQ(screen.Attr(18, 4), 0x2F) << "Tag zwei focused, the list keeps its focus look";
  });
  screen.PushKey(kbDown);  // next match
  screen.PushAction([&] { EXPECT_EQ(screen.Attr(18, 6), 0x2F) << "Zwei mal"; });
  screen.PushKey(GetCtrlCode('p'));  // previous match
  screen.PushKey(kbEnter);
  screen.PushAction(
      [&] { EXPECT_EQ(screen.RowText(9, 17, 10), "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"); });
  screen.PushText("K");
  Run();
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Tag zwei");
}

TEST_F(SelectionScreenTest, SearchEscReturnsToTheEntryFocusedBefore) {
  screen.PushKey(kbTab);
  screen.PushKey(kbDown);
  screen.PushKey(GetCtrlCode('f'));
  screen.PushText("drei");
  screen.PushKey(kbEsc);  // closes the field only
  screen.PushText("k");
  Run();
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Tag zwei");
}

// No match: the field turns to the group's error colour and the focus stays; K, Alt
// keys and F10 do nothing while the field is open, Alt+K confirms.
TEST_F(SelectionScreenTest, SearchWithoutMatchAndTheKeysItSwallows) {
  screen.PushKey(kbTab);
  screen.PushText("/zwei");
  screen.PushText("xk");
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(9, 17, 17), "\xc4 Suche: zweixk \xc4");
    EXPECT_EQ(screen.Attr(19, 9), 0x4F);
    EXPECT_EQ(screen.Attr(18, 4), 0x2F) << "Tag zwei stays focused";
  });
  screen.PushKey(kbBack);
  screen.PushKey(kbBack);  // a match again: the normal colour, the edge given back
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(9, 17, 17), "\xc4 Suche: zwei \xc4\xc4\xc4");
    EXPECT_EQ(screen.Attr(19, 9), 0x1E);
  });
  screen.PushKey(kbAltT);
  screen.PushKey(kbF10);
  screen.PushKey(kbHome);
  screen.PushKey(kbAltK);
  std::filesystem::remove(prog() + "KELVAN.TAG");
  WriteFile(prog() + "KELVAN.TAG", "Tag eins\r\nTag zwei\r\nTag drei\r\n");
  Run();
  EXPECT_EQ(random.picks, 0);
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), "Tag eins\r\nTag zwei\r\nTag drei\r\n");
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Tag zwei");
}

// Over the narrow signature list the field starts at the box's left corner and shows
// " Suche: " with the last 12 typed characters, "◄" before them when there are more; it
// reaches over the neighbouring frames as far as it needs while open.
TEST_F(SelectionScreenTest, SearchFieldOverTheSignaturesShowsTheLastTwelveCharacters) {
  const std::string closed = "║└────────────┘ ┌─ Origin ─────";
  struct Case {
    const char* typed;  // a trailing "\b" is Backspace
    const char* shown;  // row 10, columns 0 to 30
  } cases[] = {
      {"", "║ Suche: ─────┘ ┌─ Origin ─────"},
      {"k", "║ Suche: k────┘ ┌─ Origin ─────"},
      {"kurz", "║ Suche: kurz─┘ ┌─ Origin ─────"},
      {"kurzerlangtx", "║ Suche: kurzerlangtxigin ─────"},
      {"kurzerlangtxt", "║ Suche: ◄urzerlangtxtgin ─────"},
      {"kurzerlangtxt1234567", "║ Suche: ◄ngtxt1234567gin ─────"},
      {"kurzerlangtxt\b", "║ Suche: kurzerlangtxigin ─────"},
  };
  for (const Case& c : cases) {
    std::string typed = c.typed;
    const bool backspace = typed.ends_with('\b');
    if (backspace) typed.pop_back();
    std::string open_row, closed_row;
    screen.PushText("/" + typed);
    if (backspace) screen.PushKey(kbBack);
    screen.PushAction([&] { open_row = screen.RowUtf8(10, 0, 31); });
    screen.PushKey(kbEsc);  // closes the field
    screen.PushAction([&] { closed_row = screen.RowUtf8(10, 0, 31); });
    screen.PushKey(kbEsc);
    Run();
    EXPECT_EQ(open_row, c.shown) << c.typed;
    EXPECT_EQ(closed_row, closed) << c.typed << ": what lay under comes back";
  }
  EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody);
}

// Without origins the field covers the tagline list's frame and entries while open.
TEST_F(SelectionScreenTest, SearchFieldOverTheSignaturesGivesTheTaglinesBack) {
  Marker("$KVN-NM /PM/SYSOP");
  WriteFile(prog() + "KELVAN.TAG", "T1\r\nT2\r\nT3\r\nT4\r\nT5\r\nT6\r\nT7\r\nAchter Eintrag\r\n");
  std::string open_row, closed_row;
  screen.PushText("/ciao ciao ciao");
  screen.PushAction([&] { open_row = screen.RowUtf8(10, 0, 31); });
  screen.PushKey(kbEnter);
  screen.PushAction([&] { closed_row = screen.RowUtf8(10, 0, 31); });
  screen.PushKey(kbEsc);
  Run();
  EXPECT_EQ(open_row, "║ Suche: ◄ao ciao ciaoer Eintra");
  EXPECT_EQ(closed_row, "║└────────────┘ │ Achter Eintra");
}

// Signatures are found by their lines as well as by their shown names.
TEST_F(SelectionScreenTest, SearchInTheSignaturesLooksAtTheirLines) {
  screen.PushText("/h.");
  screen.PushKey(kbEnter);
  screen.PushText("k");
  Run();
  EXPECT_EQ(Message(), kBody + "-- H.\r\n... Tag eins");
}

}  // namespace
}  // namespace kvn

namespace kvn {
namespace {

using namespace kvn::tv;

std::string AllRows(const THeadlessScreen& s) {
  std::string all;
  for (int y = 0; y < 25; ++y) all += s.RowText(y) + "\n";
  return all;
}

// "Tagline*" while the list holds unsaved changes; F10 saves, the label loses its mark
// and the status line names the file for two seconds.
TEST_F(SelectionScreenTest, ChangeMarkAndTheNoticeAfterASave) {
  screen.PushKey(kbTab);
  screen.PushKey(kbIns);
  screen.PushText("Neu");
  screen.PushKey(kbEnter);
  screen.PushAction([&] { EXPECT_EQ(screen.RowText(2, 18, 11), " Tagline* \xc4"); });
  screen.PushKey(kbF10);
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(2, 18, 11), " Tagline \xc4\xc4");
    EXPECT_EQ(screen.RowText(24, 0, 25), " Gespeichert: KELVAN.TAG ");
  });
  screen.PushAction([&] { clock.Set(DateTime{1997, 3, 5, 9, 4, 8, 99}); });
  screen.PushIdle();
  screen.PushAction([&] { EXPECT_EQ(screen.RowText(24, 0, 25), " Gespeichert: KELVAN.TAG "); });
  screen.PushAction([&] { clock.Set(DateTime{1997, 3, 5, 9, 4, 9, 0}); });
  screen.PushIdle();
  screen.PushAction([&] { EXPECT_EQ(screen.RowText(24, 0, 12), " Shuffle Sig"); });
  screen.PushKey(kbEsc);  // nothing unsaved: closes at once
  Run();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), "Neu\r\nTag eins\r\nTag zwei\r\nTag drei\r\n");
  EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody);
}

// Esc with unsaved changes asks once; the answer's key, in every way it can be given.
TEST_F(SelectionScreenTest, EscWithUnsavedChangesAsks) {
  const std::string question = "\x8enderungen an KELVAN.TAG speichern?";
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;  // after the question is up
    bool closed;
    bool saved;
  } cases[] = {
      {"j", {CharKeyCode('j')}, true, true},
      {"alt_j", {kbAltJ}, true, true},
      {"enter_is_ja", {kbEnter}, true, true},
      {"n", {CharKeyCode('N')}, true, false},
      {"alt_n", {kbAltN}, true, false},
      {"tab_enter_is_nein", {kbTab, kbEnter}, true, false},
      {"a_returns", {CharKeyCode('a')}, false, false},
      {"alt_a_returns", {kbAltA}, false, false},
      {"esc_returns", {kbEsc}, false, false},
      {"ctrl_c_returns", {kbCtrlC}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(prog() + "KELVAN.TAG", "Tag eins\r\nTag zwei\r\nTag drei\r\n");
    THeadlessScreen s(80, 25);
    s.PushKey(kbTab);
    s.PushKey(kbIns);
    s.PushText("Neu");
    s.PushKey(kbEnter);
    s.PushKey(kbEsc);
    s.PushAction([&] { EXPECT_NE(AllRows(s).find(question), std::string::npos) << AllRows(s); });
    for (std::uint16_t k : c.keys) s.PushKey(k);
    bool still_open = false;
    s.PushAction([&] { still_open = AllRows(s).find("Tagline*") != std::string::npos; });
    // Still open: the question comes again and Nein ends it.
    s.PushKey(kbEsc);
    s.PushText("n");
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(s, ctx);
    EXPECT_EQ(still_open, !c.closed) << AllRows(s);
    EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), c.saved
                                                   ? "Neu\r\nTag eins\r\nTag zwei\r\nTag drei\r\n"
                                                   : "Tag eins\r\nTag zwei\r\nTag drei\r\n");
    EXPECT_EQ(Message(), "$KVN-EM /ECHO/TEST\r\n" + kBody);
    EXPECT_EQ(random.picks, 0) << "Alt+A is no random pick here";
  }
}

// Changes in both lists: the question names both files; OK asks first, then writes.
TEST_F(SelectionScreenTest, OkWithChangesInBothListsAsksThenWrites) {
  screen.PushKey(kbTab);
  screen.PushKey(kbAltE);
  screen.PushText("Anders");
  screen.PushKey(kbEnter);
  screen.PushKey(kbTab);
  screen.PushKey(kbAltE);
  screen.PushText("Woanders");
  screen.PushKey(kbEnter);
  screen.PushAction([&] {
    EXPECT_EQ(screen.RowText(2, 18, 10), " Tagline* ");
    EXPECT_EQ(screen.RowText(10, 18, 9), " Origin* ");
  });
  screen.PushKey(kbAltK);
  screen.PushAction([&] {
    EXPECT_TRUE(
        test::HasLine(BoxText(screen), "\x8enderungen an KELVAN.TAG und KELVAN.ORG speichern?"))
        << AllRows(screen);
  });
  screen.PushKey(kbAltJ);
  Run();
  EXPECT_EQ(ReadFile(prog() + "KELVAN.TAG"), "Anders\r\nTag zwei\r\nTag drei\r\n");
  EXPECT_EQ(ReadFile(prog() + "KELVAN.ORG"), "Woanders\r\nOrigin zwei\r\n");
  EXPECT_EQ(Message(), kBody + "Gruss\r\nHans\r\n... Anders");
  EXPECT_EQ(ReadFile(xp() + "ORIGIN.KVN"), "Woanders\r\n");
}

}  // namespace
}  // namespace kvn

namespace kvn {
namespace {

// KELVAN.HIS under fast run: with NoRepeat 0 it is neither read nor written; with N > 0
// a damaged one counts as empty and the finished message replaces it; Esc writes none.
TEST_F(SelectionScreenTest, HistoryFileByNoRepeat) {
  const std::string damaged = "kaputt\r\n";
  struct Case {
    const char* name;
    std::int16_t no_repeat;
    bool fast_run;
    std::optional<std::string> before;
    std::optional<std::string> after;
  } cases[] = {
      {"zero_writes_none", 0, true, std::nullopt, std::nullopt},
      {"zero_leaves_a_file_alone", 0, true, damaged, damaged},
      {"damaged_counts_as_empty", 2, true, damaged,
       "[KELVAN.HIS]\r\nSignatur=Normal\r\nTagline=Tag eins\r\nOrigin=Origin eins\r\n"},
      {"esc_writes_none", 2, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(prog() + "KELVAN.HIS");
    if (c.before) WriteFile(prog() + "KELVAN.HIS", *c.before);
    Marker("$KVN-EM /ECHO/TEST");
    settings.NoRepeat = c.no_repeat;
    settings.FastRunEM = c.fast_run;
    tv::THeadlessScreen s(80, 25);
    s.PushKey(tv::kbEsc);
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(s, ctx);
    if (c.after) {
      EXPECT_EQ(ReadFile(prog() + "KELVAN.HIS"), *c.after);
    } else {
      EXPECT_FALSE(Exists(prog() + "KELVAN.HIS"));
    }
  }
}

}  // namespace
}  // namespace kvn

// The status line: keys of enabled items become commands before the dialog sees them,
// keys of disabled items pass on; text-less items bind; disabled items look disabled;
// clicks; and the changed-commands notice from the idle step.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

using testing::MakeDialog;
using testing::RecorderView;

// None of these may be 0, because KeyCase uses 0 to mean that no command was seen.
constexpr std::uint16_t cmSave = 105;
constexpr std::uint16_t cmFirst = 108;
constexpr std::uint16_t cmAll = 100;

class StatusApp : public TApplication {
 public:
  // Init() is called here and not left to a base constructor: during base construction a virtual
  // call would not yet reach the InitStatusLine override below.
  explicit StatusApp(TScreenBackend& backend) : TApplication(backend) { Init(); }
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& extent) override {
    TRect r = extent;
    // Keeps just the bottom row of the extent, which is row 24 on the 25-row screen of the
    // fixture.
    r.a.y = r.b.y - 1;
    // The tests depend on this layout: " F10 Save " fills columns 0 to 9 and " Alles " columns 10
    // to 16. The item without text takes no columns, so it can be reached by its key alone.
    return std::make_unique<TStatusLine>(
        r, std::vector<TStatusItem>{
               {"~F10~ Save", kbF10, cmSave}, {"", kbHome, cmFirst}, {"~A~lles", kbAltA, cmAll}});
  }
};

// Views that note the changed-commands notice.
class BroadcastRecorder : public TView {
 public:
  // Or-ing the bit in keeps the event kinds the base class has already enabled.
  explicit BroadcastRecorder(const TRect& r) : TView(r) { event_mask |= evBroadcast; }
  void HandleEvent(TEvent& ev) override {
    if (ev.what == evBroadcast && ev.message.command == cmCommandSetChanged) ++notices;
  }
  int notices = 0;
};

// The screen is declared before the app, which holds a reference to it, so it is built first and
// destroyed last. The dialog owns both views; the raw pointers are for use while it is open, which
// is why tests read them inside queued actions.
struct Fixture {
  THeadlessScreen screen{80, 25};
  StatusApp app{screen};
  std::unique_ptr<TDialog> dialog = MakeDialog(10, 5, 30, 8);
  RecorderView* focused = dialog->Insert(std::make_unique<RecorderView>(TRect(2, 2, 10, 3)));
  BroadcastRecorder* listener =
      dialog->Insert(std::make_unique<BroadcastRecorder>(TRect(2, 4, 10, 5)));

  // Call it once, after all other input is queued: the Esc goes in last to close the dialog, and
  // the dialog is moved away.
  void Run() {
    screen.PushKey(kbEsc);
    app.ExecuteDialog(std::move(dialog), nullptr);
  }
};

// One key press and its outcome. Each row expects either a command or the plain key, so one of the
// last two fields is 0.
struct KeyCase {
  std::uint16_t key;
  bool enabled;
  std::uint16_t command_seen;  // 0: none
  std::uint16_t key_seen;      // 0: none
};

class StatusKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(StatusKeys, EnabledItemsTurnKeysIntoCommands) {
  const KeyCase& c = GetParam();
  Fixture f;
  if (!c.enabled) {
    f.app.DisableCommands({cmSave, cmFirst, cmAll});
  }
  f.screen.PushKey(c.key);
  std::vector<std::uint16_t> commands;
  std::vector<std::uint16_t> keys;
  // Copies the records while the dialog is open and before the Esc from Run arrives, so they show
  // the effect of the tested key alone.
  f.screen.PushAction([&] {
    commands = f.focused->commands;
    keys = f.focused->keys;
  });
  f.Run();
  // The 0 case needs its own empty vector, since {0} would be a vector holding one element.
  EXPECT_EQ(commands, c.command_seen ? std::vector<std::uint16_t>{c.command_seen}
                                     : std::vector<std::uint16_t>{});
  EXPECT_EQ(keys,
            c.key_seen ? std::vector<std::uint16_t>{c.key_seen} : std::vector<std::uint16_t>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, StatusKeys,
                         ::testing::Values(KeyCase{kbF10, true, cmSave, 0},
                                           KeyCase{kbF10, false, 0, kbF10},
                                           KeyCase{kbHome, true, cmFirst, 0},  // no text
                                           KeyCase{kbHome, false, 0, kbHome},
                                           KeyCase{kbAltA, true, cmAll, 0},
                                           KeyCase{kbAltA, false, 0, kbAltA},
                                           KeyCase{kbEnd, true, 0, kbEnd}));  // no item

TEST(StatusLine, DrawsItemsWithHotKeysAndDisabledOnesInTheDisabledColour) {
  Fixture f;
  std::string row;
  std::uint8_t hot_enabled = 0;
  std::uint8_t text_enabled = 0;
  std::uint8_t hot_disabled = 0;
  std::uint8_t text_disabled = 0;
  f.screen.PushAction([&] {
    row = f.screen.RowText(24, 0, 19);
    // Column 1 is the "F" of the hot key F10, column 6 the "a" of "Save".
    hot_enabled = f.screen.Attr(1, 24);
    text_enabled = f.screen.Attr(6, 24);
    f.app.DisableCommand(cmSave);
  });
  f.screen.PushIdle();  // the idle step tells every view about the change
  f.screen.PushAction([&] {
    hot_disabled = f.screen.Attr(1, 24);
    text_disabled = f.screen.Attr(6, 24);
  });
  f.Run();
  EXPECT_EQ(row, " F10 Save  Alles   ");
  EXPECT_EQ(hot_enabled, 0x74);   // entry 4
  EXPECT_EQ(text_enabled, 0x70);  // entry 2
  EXPECT_EQ(hot_disabled, 0x78);  // entry 3, hot key too
  EXPECT_EQ(text_disabled, 0x78);
}

TEST(StatusLine, ClickOnAnEnabledItemPostsItsCommand) {
  Fixture f;
  f.screen.PushClick({12, 24});  // inside " Alles "
  f.screen.PushClick({3, 24});   // " F10 Save ", disabled below
  std::vector<std::uint16_t> commands;
  f.screen.PushAction([&] { commands = f.focused->commands; });
  // This takes effect at once, while the clicks wait in the queue until Run, so both arrive with
  // cmSave already disabled.
  f.app.DisableCommand(cmSave);
  f.Run();
  EXPECT_EQ(commands, std::vector<std::uint16_t>{cmAll});
}

// A notice stands in place of the items, which cannot be clicked meanwhile but keep
// their keys; an empty notice brings them back.
TEST(StatusLine, NoticeInPlaceOfTheItems) {
  Fixture f;
  std::string with_notice;
  std::string after;
  f.screen.PushAction([&] { f.app.status_line->SetNotice("Gespeichert: X.TAG"); });
  // Column 12 would hit " Alles " if the items were showing.
  f.screen.PushClick({12, 24});
  f.screen.PushKey(kbAltA);
  f.screen.PushAction([&] {
    with_notice = f.screen.RowText(24, 0, 20);
    f.app.status_line->SetNotice("");
  });
  f.screen.PushIdle();
  f.screen.PushAction([&] { after = f.screen.RowText(24, 0, 19); });
  std::vector<std::uint16_t> commands;
  f.screen.PushAction([&] { commands = f.focused->commands; });
  f.Run();
  EXPECT_EQ(with_notice, " Gespeichert: X.TAG ");
  EXPECT_EQ(after, " F10 Save  Alles   ");
  // Click and key would both give cmAll, so the count tells them apart: a click that got through
  // would leave two entries.
  EXPECT_EQ(commands, std::vector<std::uint16_t>{cmAll}) << "the key, not the click";
}

TEST(StatusLine, ChangedCommandsAreAnnouncedOnceFromTheIdleStep) {
  Fixture f;
  std::vector<int> notices;
  // Reads the counter when the queued action runs, not when it is pushed, so each use adds a
  // snapshot from that point of the event sequence.
  auto note = [&] { notices.push_back(f.listener->notices); };
  f.screen.PushIdle();
  f.screen.PushAction(note);
  f.screen.PushAction([&] { f.app.DisableCommand(cmSave); });
  f.screen.PushAction(note);  // not before the idle step
  f.screen.PushIdle();
  f.screen.PushAction(note);
  f.screen.PushAction([&] { f.app.DisableCommand(cmSave); });  // no change
  f.screen.PushIdle();
  f.screen.PushAction(note);
  f.screen.PushAction([&] { f.app.EnableCommand(cmSave); });
  f.screen.PushIdle();
  f.screen.PushAction(note);
  f.Run();
  // In order: an idle step with nothing changed gives 0, disabling before the idle step still 0,
  // the idle step 1, disabling again 1, enabling 2.
  EXPECT_EQ(notices, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST(StatusLine, DisabledCommandsStayDisabledUntilEnabled) {
  THeadlessScreen screen(80, 25);
  TApplication app(screen);
  app.DisableCommand(cmSave);
  EXPECT_FALSE(app.CommandEnabled(cmSave));
  // Enabling adds to the enabled set and does not replace it, so naming cmAll must leave cmSave
  // disabled.
  app.EnableCommands({cmAll});
  EXPECT_FALSE(app.CommandEnabled(cmSave));
  app.EnableCommand(cmSave);
  EXPECT_TRUE(app.CommandEnabled(cmSave));
}

}  // namespace
}  // namespace kvn::tv

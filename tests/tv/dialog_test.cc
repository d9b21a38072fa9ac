// Modal dialogs: ended by Esc, by Enter on the default button, by a command; the
// default-button protocol; the low-memory check; a modal run inside the application's
// constructor; frames and centring.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

using testing::HeadlessApp;
using testing::MakeDialog;
using testing::RecorderView;

// Runs modal dialogs on a headless screen by queueing a script of keys, mouse events, idle steps
// and actions before ExecuteDialog() starts to consume it. ExecuteDialog() takes ownership and
// destroys the dialog before it returns, so a test looks at views through raw pointers only inside
// queued actions, which copy what they see into locals. Each script must end with something that
// closes the dialog. Apart from the placement by MakeDialog() and the mouse and screen positions,
// coordinates are relative to the owner; the desktop begins one row below the top of the screen.
struct ButtonsDialog {
  std::unique_ptr<TDialog> dialog = MakeDialog(10, 5, 40, 10);
  // Members are initialised in the order of their declaration, so `dialog` has to stay first. The
  // raw pointers do not own anything and remain usable after the dialog has been moved into
  // ExecuteDialog(), until that call ends.
  TDialog* raw = dialog.get();
  // Inserted first, so it has the focus at the start: one Tab leads to OK, a second to "Abbruch",
  // a third to "Ja" and a fourth back here.
  RecorderView* list = dialog->Insert(std::make_unique<RecorderView>(TRect(2, 1, 20, 2)));
  TButton* ok =
      dialog->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault));
  TButton* cancel =
      dialog->Insert(std::make_unique<TButton>(TRect(14, 4, 26, 6), "Abbruch", cmCancel, bfNormal));
  TButton* yes =
      dialog->Insert(std::make_unique<TButton>(TRect(28, 4, 36, 6), "~J~a", cmYes, bfNormal));
};

struct EndCase {
  const char* name;
  std::vector<TEvent> script;
  std::uint16_t result;
};

class ModalEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ModalEnds, TheRunEndsWithTheRightCommand) {
  const EndCase& c = GetParam();
  HeadlessApp h;
  ButtonsDialog d;
  // The whole script is queued before the run, because ExecuteDialog() does not return until the
  // dialog has ended.
  for (const TEvent& ev : c.script) h.screen.PushEvent(ev);
  EXPECT_EQ(h.app.ExecuteDialog(std::move(d.dialog), nullptr), c.result);
  // The dialog is gone from the desktop.
  EXPECT_EQ(h.app.desk_top->Subviews().size(), 1u);
}

// Enter presses the focused button if there is one, else the default: after two Tabs that is
// "Abbruch", and after two Shift+Tabs back on the list it is OK again. The plain letter j works
// because the focused view leaves it unused. The click at (26, 9) is (16, 4) inside the dialog
// placed at (10, 5), within the button spanning columns 14 to 25.
INSTANTIATE_TEST_SUITE_P(
    Ends, ModalEnds,
    ::testing::Values(
        EndCase{"Esc", {TEvent::Key(kbEsc)}, cmCancel},
        EndCase{"EnterPressesTheDefaultButton", {TEvent::Key(kbEnter)}, cmOK},
        EndCase{"EnterOnAFocusedButtonPressesThatOne",
                {TEvent::Key(kbTab), TEvent::Key(kbTab), TEvent::Key(kbEnter)},
                cmCancel},
        EndCase{"EnterAfterTheFocusLeftTheButtonAgain",
                {TEvent::Key(kbTab), TEvent::Key(kbTab), TEvent::Key(kbShiftTab),
                 TEvent::Key(kbShiftTab), TEvent::Key(kbEnter)},
                cmOK},
        EndCase{"AltHotKey", {TEvent::Key(kbAltK)}, cmOK},
        EndCase{"HotLetterAloneInThePostProcessPass", {TEvent::Key('j')}, cmYes},
        EndCase{"SpaceOnTheFocusedButton", {TEvent::Key(kbTab), TEvent::Key(' ')}, cmOK},
        EndCase{"ClickOnAButton",
                {TEvent::MouseAt(evMouseDown, {26, 9}), TEvent::MouseAt(evMouseUp, {26, 9}, 0)},
                cmCancel},
        EndCase{"ACommandEvent", {TEvent::Command(cmNo)}, cmNo},
        EndCase{"CloseCommandCancels", {TEvent::Command(cmClose)}, cmCancel}),
    [](const ::testing::TestParamInfo<EndCase>& param_info) { return param_info.param.name; });

TEST(Dialog, DisabledDefaultButtonIgnoresEnter) {
  HeadlessApp h;
  ButtonsDialog d;
  h.app.DisableCommand(cmOK);
  bool ok_disabled = false;
  h.screen.PushIdle();
  // The state is read while the dialog runs; after ExecuteDialog() `d.ok` points to a destroyed
  // button.
  h.screen.PushAction([&] { ok_disabled = d.ok->GetState(sfDisabled); });
  h.screen.PushKey(kbEnter);  // nothing happens
  h.screen.PushKey(kbEsc);
  EXPECT_EQ(h.app.ExecuteDialog(std::move(d.dialog), nullptr), cmCancel);
  EXPECT_TRUE(ok_disabled);
}

TEST(Dialog, ButtonFlagsAndDefaultState) {
  HeadlessApp h;
  ButtonsDialog d;
  std::vector<bool> defaults;
  // Each call appends a pair, OK first and cancel second, so four calls give the eight values
  // compared below: (1,0), (0,1), (0,0), (1,0).
  auto note = [&] { defaults.insert(defaults.end(), {d.ok->am_default, d.cancel->am_default}); };
  h.screen.PushAction(note);
  h.screen.PushKey(kbTab);
  h.screen.PushKey(kbTab);  // on the cancel button
  h.screen.PushAction(note);
  h.screen.PushKey(kbTab);  // on the "Ja" button, which takes the default too
  h.screen.PushAction(note);
  h.screen.PushKey(kbTab);  // back on the first view: OK is the default again
  h.screen.PushAction(note);
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(d.dialog), nullptr);
  EXPECT_EQ(defaults, (std::vector<bool>{true, false, false, true, false, false, true, false}));
}

TEST(Dialog, ButtonPressRecordsHistoryThenPostsOrBroadcasts) {
  HeadlessApp h;
  class Listener : public TView {
   public:
    // Without evBroadcast in the mask the broadcasts would not reach this view.
    explicit Listener(const TRect& r) : TView(r) { event_mask |= evBroadcast; }
    void HandleEvent(TEvent& ev) override {
      // Focus changes are broadcast as well and would mix with the two commands under test. The
      // event is not cleared, so it travels on to the other views.
      if (ev.what == evBroadcast && ev.message.command != cmReceivedFocus &&
          ev.message.command != cmReleasedFocus) {
        seen.push_back(ev.message.command);
      }
    }
    std::vector<std::uint16_t> seen;
  };
  auto dialog = MakeDialog(0, 1, 30, 6);
  auto* listener = dialog->Insert(std::make_unique<Listener>(TRect(1, 1, 2, 2)));
  auto* bcast = dialog->Insert(
      std::make_unique<TButton>(TRect(2, 2, 12, 4), "~B~", 200, bfBroadcast | bfDefault));
  std::vector<std::uint16_t> seen;
  h.screen.PushKey(kbAltB);
  // A copy, because `listener` dies with the dialog.
  h.screen.PushAction([&] { seen = listener->seen; });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(dialog), nullptr);
  (void)bcast;
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{cmRecordHistory, 200}));
}

TEST(Dialog, DataRecordGoesInAndComesBack) {
  HeadlessApp h;
  auto dialog = MakeDialog(0, 1, 40, 8);
  dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 30, 2), 10));
  // The list box is given a pointer to this vector, so the vector has to outlive the run.
  std::vector<std::string> items{"a", "b", "c"};
  auto* list = dialog->Insert(std::make_unique<TListBox>(TRect(2, 2, 30, 5), nullptr));
  list->NewList(&items);
  dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
  // The input line and the list box hold one entry each, in the order of insertion, and the button
  // none. Hence data[0] must be a string and data[1] an int.
  ASSERT_EQ(dialog->DataSize(), 2u);
  TDataRecord data{std::string("text"), 2};
  // Typing replaces the whole of "text", since the result is "neu" alone. Up then moves the list
  // from the preset item 2 to 1, and Enter reaches the default button from there.
  h.screen.PushText("neu");
  h.screen.PushKey(kbTab);
  h.screen.PushKey(kbUp);
  h.screen.PushKey(kbEnter);
  EXPECT_EQ(h.app.ExecuteDialog(std::move(dialog), &data), cmOK);
  EXPECT_EQ(std::get<std::string>(data[0]), "neu");
  EXPECT_EQ(std::get<int>(data[1]), 1);
}

class NoticedDialog : public TDialog {
 public:
  // `destroyed` is kept as a reference and written by the destructor, so the flag has to outlive
  // the dialog.
  NoticedDialog(bool& destroyed, bool valid)
      : TDialog(TRect(0, 0, 20, 5), ""), destroyed_(destroyed), valid_(valid) {}
  ~NoticedDialog() override { destroyed_ = true; }
  bool Valid(std::uint16_t command) override {
    // Only the check made before showing the dialog is scripted; other commands, such as the one
    // that ends a run, keep their normal answer.
    return command == cmValid ? valid_ : TDialog::Valid(command);
  }

 private:
  bool& destroyed_;
  bool valid_;
};

TEST(Dialog, AnInvalidDialogIsDestroyedAndCountsAsCancelled) {
  HeadlessApp h;
  bool destroyed = false;
  EXPECT_EQ(h.app.ExecuteDialog(std::make_unique<NoticedDialog>(destroyed, false), nullptr),
            cmCancel);
  EXPECT_TRUE(destroyed);
  // A null dialog is accepted too and counts as cancelled.
  EXPECT_EQ(h.app.ExecuteDialog(nullptr, nullptr), cmCancel);
}

// The pattern of an application that runs its one dialog in its constructor: the
// event fetch hands the dialog a command directly when a flag says so, then quit is
// posted and Run ends at once.
class OneDialogApp : public TApplication {
 public:
  explicit OneDialogApp(THeadlessScreen& screen, const bool* finish_flag = nullptr)
      : TApplication(screen), finish_(finish_flag) {
    // Inside this constructor virtual calls already reach the overrides below, so GetEvent() and
    // Idle() serve the dialog run; those of a class derived from this one would not be reached
    // yet.
    Init();
    auto dialog = MakeDialog(0, 1, 80, 23);
    dialog->Insert(std::make_unique<RecorderView>(TRect(2, 2, 10, 3)));
    // Set before the run, as the two overrides look at the dialog through it, and cleared right
    // after, because the dialog is destroyed by then.
    dialog_ = dialog.get();
    result = ExecuteDialog(std::move(dialog), nullptr);
    dialog_ = nullptr;
    PutEvent(TEvent::Command(cmQuit));
  }
  void GetEvent(TEvent& ev) override {
    TApplication::GetEvent(ev);
    ++fetches;
    // The flag may be raised early, so the command is held back until the dialog exists and is
    // visible. It goes straight to the dialog and leaves the fetched event as it is.
    if (dialog_ != nullptr && finish_ != nullptr && *finish_ && dialog_->GetState(sfVisible)) {
      TEvent cancel = TEvent::Command(cmCancel);
      dialog_->HandleEvent(cancel);
    }
  }
  void Idle() override {
    TApplication::Idle();
    if (dialog_ != nullptr) {
      // Overwritten at each idle step of the run; once `dialog_` is null the last values stay for
      // the test to read.
      desk_top_current_was_dialog = desk_top->Current() == dialog_;
      focused_is_recorder = dynamic_cast<RecorderView*>(dialog_->Current()) != nullptr;
    }
  }

  const bool* finish_;
  TDialog* dialog_ = nullptr;
  std::uint16_t result = 0;
  int fetches = 0;
  bool desk_top_current_was_dialog = false;
  bool focused_is_recorder = false;
};

TEST(Application, ConstructorRunsTheDialogThenRunEndsOnThePostedQuit) {
  THeadlessScreen screen(80, 25);
  // The script has to be queued before `app` is declared, since its constructor already runs the
  // dialog.
  screen.PushIdle();
  screen.PushAction([] {});
  screen.PushKey(kbEsc);
  OneDialogApp app(screen);
  EXPECT_EQ(app.result, cmCancel);
  EXPECT_TRUE(app.desk_top_current_was_dialog);
  EXPECT_TRUE(app.focused_is_recorder);
  const int fetches = app.fetches;
  EXPECT_EQ(app.Run(), cmQuit);
  EXPECT_EQ(app.fetches, fetches + 1);  // the quit and nothing else
}

TEST(Application, EventFetchMayEndTheDialogDirectly) {
  // The flag is raised by the script while the dialog runs; the next fetch ends the run
  // without any key.
  THeadlessScreen screen(80, 25);
  bool finish = false;
  screen.PushIdle();
  screen.PushAction([&] { finish = true; });
  screen.PushIdle();
  OneDialogApp app(screen, &finish);
  EXPECT_EQ(app.result, cmCancel);
  EXPECT_EQ(app.Run(), cmQuit);
}

TEST(Dialog, CentredWithFrameAndTitle) {
  HeadlessApp h;
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 20, 5), "Titel");
  dialog->options |= ofCentered;
  TDialog* raw = dialog.get();
  std::vector<std::string> rows;
  TPoint origin;
  h.screen.PushAction([&] {
    origin = raw->origin;
    // Desktop row 9 is screen row 10, so the five rows of the dialog are 10 to 14, and its twenty
    // columns begin at 30.
    for (int y = 10; y < 15; ++y) rows.push_back(h.screen.RowUtf8(y, 30, 20));
  });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(dialog), nullptr);
  EXPECT_EQ(origin, (TPoint{30, 9}));  // desktop 80 x 23
  EXPECT_EQ(rows, (std::vector<std::string>{"╔═[■]═ Titel ══════╗", "║                  ║",
                                            "║                  ║", "║                  ║",
                                            "╚══════════════════╝"}));
  EXPECT_EQ(h.screen.Attr(31, 10), 0x7F);  // active frame, gray group entry 33
  // The shadow two columns right, one row down.
  EXPECT_EQ(h.screen.Attr(50, 11), 0x08);
  EXPECT_EQ(h.screen.Char(50, 11), 0xB0);
}

// A resize of the screen keeps a centred dialog centred and leaves a placed one where
// it is, both at their size, although each is smaller than a window's least size;
// Ctrl+C ends the run as Esc does.
TEST(Dialog, CentredStaysCentredThroughAResize) {
  HeadlessApp h;
  auto centred = std::make_unique<TDialog>(TRect(0, 0, 20, 5), "");
  centred->options |= ofCentered;
  TDialog* raw = centred.get();
  auto placed = MakeDialog(3, 2, 10, 4);
  // Inserted into the desktop without being run, so the desktop owns it and it is still there when
  // the centred dialog is measured.
  TDialog* placed_raw = h.app.desk_top->Insert(std::move(placed));
  TRect after;
  TRect placed_after;
  h.screen.PushAction([&] { h.screen.Resize(120, 40); });
  h.screen.PushIdle();
  h.screen.PushAction([&] {
    after = raw->GetBounds();
    placed_after = placed_raw->GetBounds();
  });
  h.screen.PushKey(kbCtrlC, kbCtrlShift);
  EXPECT_EQ(h.app.ExecuteDialog(std::move(centred), nullptr), cmCancel);
  // (120 - 20) / 2 = 50 and (38 - 5) / 2 = 16, rounded down. The placed dialog is at row 1 because
  // MakeDialog() was given screen row 2.
  EXPECT_EQ(after, (TRect{50, 16, 70, 21}));  // desktop 120 x 38
  EXPECT_EQ(placed_after, (TRect{3, 1, 13, 5}));
}

// A terminal wider than the widest line a view can draw is used up to that width, at
// the start and after a resize; nothing reads beyond a line.
TEST(Dialog, ScreensWiderThanALineAreUsedUpToTheWidestLine) {
  HeadlessApp h(TDrawBuffer::kMaxWidth + 88, 30);
  // Only the width is cut; the height of 30, and of 40 later, is taken as it is.
  EXPECT_EQ(h.app.size, (TPoint{TDrawBuffer::kMaxWidth, 30}));
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 20, 6), "");
  dialog->options |= ofCentered;
  TPoint after;
  h.screen.PushAction([&] { h.screen.Resize(3 * TDrawBuffer::kMaxWidth, 40); });
  h.screen.PushIdle();
  h.screen.PushAction([&] { after = h.app.size; });
  h.screen.PushKey(kbEsc);
  EXPECT_EQ(h.app.ExecuteDialog(std::move(dialog), nullptr), cmCancel);
  EXPECT_EQ(after, (TPoint{TDrawBuffer::kMaxWidth, 40}));
}

TEST(Dialog, WithoutMoveAndCloseFlagsAndEmptyTitleTheFrameIsPlain) {
  HeadlessApp h;
  auto dialog = MakeDialog(0, 1, 12, 3);
  // ~ works on int, so the cast brings the mask back to the width of `flags`.
  dialog->flags &= static_cast<std::uint8_t>(~(wfMove | wfClose));
  std::string top;
  h.screen.PushAction([&] { top = h.screen.RowUtf8(1, 0, 12); });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(dialog), nullptr);
  EXPECT_EQ(top, "╔══════════╗");
}

TEST(Dialog, SecondDialogOnTopLeavesTheFirstActiveButNotCurrent) {
  HeadlessApp h;
  auto first = MakeDialog(0, 1, 40, 10);
  TDialog* first_raw = first.get();
  std::vector<bool> states;
  class Opener : public RecorderView {
   public:
    // `first` is a reference to the test's pointer, which was taken before the dialog was moved
    // away and stays valid while the outer run lasts.
    Opener(const TRect& r, HeadlessApp& app, std::vector<bool>& states, TDialog*& first)
        : RecorderView(r), h_(app), states_(states), first_(first) {}
    void HandleEvent(TEvent& ev) override {
      RecorderView::HandleEvent(ev);
      if (ev.what == evKeyDown && ev.key_down.key_code == kbF2) {
        ClearEvent(ev);
        auto second = MakeDialog(20, 5, 30, 6);
        // The steps are queued from inside the handler because the outer script holds only F2. The
        // first Esc is consumed by the inner ExecuteDialog(); the second is pushed after that has
        // returned and ends the outer dialog.
        h_.screen.PushAction([this] {
          states_.push_back(h_.app.desk_top->Current() == first_);
          states_.push_back(first_->GetState(sfActive));
          states_.push_back(first_->GetState(sfFocused));
        });
        h_.screen.PushKey(kbEsc);
        h_.app.ExecuteDialog(std::move(second), nullptr);
        // With the second dialog closed, the first becomes current and focused again without any
        // further event.
        states_.push_back(h_.app.desk_top->Current() == first_);
        states_.push_back(first_->GetState(sfFocused));
        h_.screen.PushKey(kbEsc);
      }
    }
    HeadlessApp& h_;
    std::vector<bool>& states_;
    TDialog*& first_;
  };
  first->Insert(std::make_unique<Opener>(TRect(2, 2, 10, 3), h, states, first_raw));
  h.screen.PushKey(kbF2);
  h.app.ExecuteDialog(std::move(first), nullptr);
  EXPECT_EQ(states, (std::vector<bool>{false, true, false, true, true}));
}

}  // namespace
}  // namespace kvn::tv

namespace kvn::tv {
namespace {

struct DragCase {
  bool movable;
  TPoint origin_after;  // in desktop coordinates
};

class FrameDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(FrameDrag, MovesOnlyWithTheMoveFlag) {
  HeadlessApp h;
  // The press at (18, 5) hits the top frame row at dialog column 8, clear of the close icon.
  auto dialog = testing::MakeDialog(10, 5, 20, 6);  // desktop origin (10, 4)
  if (!GetParam().movable) dialog->flags &= static_cast<std::uint8_t>(~wfMove);
  TDialog* raw = dialog.get();
  TPoint origin;
  h.screen.PushEvent(TEvent::MouseAt(evMouseDown, {18, 5}));
  h.screen.PushEvent(TEvent::MouseAt(evMouseMove, {23, 7}));
  // The total way from the press is (10, 3), so the origin goes from (10, 4) to (20, 7). Adding
  // the full distance at each move, not the position reached, would overshoot, which the step in
  // between would reveal.
  h.screen.PushEvent(TEvent::MouseAt(evMouseMove, {28, 8}));
  h.screen.PushEvent(TEvent::MouseAt(evMouseUp, {28, 8}, 0));
  // Read before Esc, since the dialog is destroyed when the run ends.
  h.screen.PushAction([&] { origin = raw->origin; });
  h.screen.PushKey(kbEsc);
  h.app.ExecuteDialog(std::move(dialog), nullptr);
  EXPECT_EQ(origin, GetParam().origin_after);
}

INSTANTIATE_TEST_SUITE_P(Flags, FrameDrag,
                         ::testing::Values(DragCase{true, {20, 7}}, DragCase{false, {10, 4}}));

}  // namespace
}  // namespace kvn::tv

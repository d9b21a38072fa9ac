/*
 * Runs the selection screen: list views show the data in shown_, and their focused entries are the
 * user's choice. A command takes a snapshot of the focus positions with CurrentState, lets a free
 * function change it, and writes it back with ApplyState. The signature preview, the notice's end
 * and the enabled editing commands are not updated by events but by IdleDuties. WriteMessage only
 * sets finished_; the application sees that and sends the cancel that ends the modal run. Edits
 * stay in memory, marked by each list's changed flag, until SaveList succeeds.
 */
#include "ui/selection_dialog.h"

#include <algorithm>
#include <memory>

#include "common/cp437.h"
#include "finish/finish_message.h"
#include "platform/files.h"
#include "resources/entry_list.h"
#include "tv/application.h"
#include "tv/label.h"
#include "tv/static_text.h"
#include "ui/boxes.h"
#include "ui/key_summary.h"
#include "ui/message_box.h"
#include "ui/save_question.h"
#include "ui/search_keys.h"

namespace kvn {

namespace {

// Does nothing for a list that is not on the screen, for an empty one, or when the focus is
// already there, so ApplyState can pass all three lists without checking them or causing needless
// redraws.
void FocusIfMoved(tv::TListBox* box, const ListPos& pos) {
  if (box == nullptr || pos.count == 0) return;
  if (box->focused != static_cast<int>(pos.focused)) box->FocusItem(static_cast<int>(pos.focused));
}

// A missing or empty list gives a default ListPos, so the focused value of such a box is never
// cast to an unsigned index.
ListPos PosOf(const tv::TListBox* box) {
  if (box == nullptr || box->range <= 0) return {};
  return {static_cast<std::size_t>(box->range), static_cast<std::size_t>(box->focused)};
}

}  // namespace

// The setting for NoRepeat is raised to at least 0 before the cast, since -1 would otherwise
// become a huge unsigned count. A Color outside 0 to 2, such as 3 or -1, selects group 2.
SelectionDialog::SelectionDialog(const tv::TRect& bounds, SelectionContext& ctx, ScreenLists& shown)
    : tv::TDialog(bounds, ""),
      ctx_(ctx),
      shown_(shown),
      no_repeat_(ctx.program_dir,
                 static_cast<std::size_t>(std::max<int>(ctx.settings.NoRepeat, 0))) {
  palette = ctx.settings.Color >= 0 && ctx.settings.Color <= 2 ? ctx.settings.Color : 2;
  options |= tv::ofCentered;
  flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfClose));

  origins_shown_ = ShowsOrigins(ctx);
  const SelectionLayout l = LayoutSelectionDialog(size, origins_shown_);

  SelectionLists& lists = shown_.lists;
  // Stores pointers into shown_.lists, not copies. They stay valid when MakeInitialChoice later
  // assigns new lists, because the assignment fills the same member objects. signatures_ is not
  // set up here, and its null entries pointer is what FoldedList uses to recognise it.
  const auto editable = [](DialogList& list, const char* name, EntryKind kind, EntryList& entries,
                           EntryFile& file, const std::string Settings::*file_setting, auto save) {
    list.name = name;
    list.kind = kind;
    list.entries = &entries;
    list.file = &file;
    list.file_setting = file_setting;
    list.save = save;
  };
  editable(taglines_, "Tagline", EntryKind::kTagline, lists.taglines, lists.tagline_file,
           &Settings::TagFile, &SaveTaglines);
  editable(origins_, "Origin", EntryKind::kOrigin, lists.origins, lists.origin_file,
           &Settings::OriginFile, &SaveOrigins);
  signatures_.views = AddFramedList(l.signatures, "~S~ignatur", true);
  taglines_.views = AddFramedList(l.taglines, taglines_.name, true);
  if (origins_shown_) origins_.views = AddFramedList(l.origins, origins_.name, true);
  preview_views_ = AddFramedList(l.preview, " Signatur-Preview", false);

  button_box_ = AddInsetBox(l.button_box);
  ok_button_ =
      Insert(std::make_unique<FlatButton>(l.ok_button, "O~K~", cmWriteMessage, tv::bfDefault));
  cancel_button_ =
      Insert(std::make_unique<FlatButton>(l.cancel_button, "Abbruch~", tv::cmCancel, tv::bfNormal));

  ResetCurrent();
  // Comes last because it fills the list views created above and, on a fast run, reads their focus
  // to write the message.
  MakeInitialChoice();
}

SelectionDialog::DialogList& SelectionDialog::Editable(EntryTarget target) {
  return target == EntryTarget::kTaglines ? taglines_ : origins_;
}

const SelectionDialog::DialogList& SelectionDialog::Editable(EntryTarget target) const {
  return target == EntryTarget::kTaglines ? taglines_ : origins_;
}

// Gives null for the preview, the buttons and an origin list that is not shown; callers take that
// as "no list to work on".
SelectionDialog::DialogList* SelectionDialog::ListOf(Pane pane) {
  switch (pane) {
    case Pane::kSignatures:
      return &signatures_;
    case Pane::kTaglines:
      return &taglines_;
    case Pane::kOrigins:
      return origins_shown_ ? &origins_ : nullptr;
    default:
      return nullptr;
  }
}

// In the order the focus and the drawing need: box, scroll bar (where the place has
// one), list, then on the box's top edge a label linked to the list or a plain title.
SelectionDialog::FramedList SelectionDialog::AddFramedList(const ListPlace& place,
                                                           const char* label, bool linked) {
  FramedList views;
  views.box = AddInsetBox(place.box);
  // A place with an empty bar rectangle leaves views.bar unset, and the list box is then built
  // without a scroll bar. PlaceFramedList relies on the same null check.
  if (!place.bar.Empty()) views.bar = Insert(std::make_unique<tv::TScrollBar>(place.bar));
  views.list = Insert(std::make_unique<tv::TListBox>(place.list, views.bar));
  if (linked) {
    views.label = Insert(std::make_unique<tv::TLabel>(place.label, label, views.list));
  } else {
    views.label = Insert(std::make_unique<tv::TStaticText>(place.label, label));
  }
  return views;
}

void SelectionDialog::PlaceFramedList(const FramedList& views, const ListPlace& place) {
  PlaceBox(views.box, place.box);
  if (views.bar != nullptr) views.bar->ChangeBounds(place.bar);
  views.list->ChangeBounds(place.list);
  views.label->ChangeBounds(place.label);
}

// The dialog takes the whole extent of its owner after a resize and ignores delta. Only before it
// is inserted, with no owner to measure, does the framework's rule apply.
void SelectionDialog::CalcBounds(tv::TRect& bounds, tv::TPoint delta) const {
  if (owner == nullptr) {
    tv::TDialog::CalcBounds(bounds, delta);
    return;
  }
  bounds = owner->GetExtent();
}

void SelectionDialog::ChangeBounds(const tv::TRect& bounds) {
  // The base call must come first: it sets the new size, from which Relayout computes all places.
  tv::TDialog::ChangeBounds(bounds);
  Relayout();
  DrawView();
}

void SelectionDialog::Relayout() {
  const SelectionLayout l = LayoutSelectionDialog(size, origins_shown_);
  PlaceFramedList(signatures_.views, l.signatures);
  PlaceFramedList(taglines_.views, l.taglines);
  if (origins_shown_) PlaceFramedList(origins_.views, l.origins);
  PlaceFramedList(preview_views_, l.preview);
  PlaceBox(button_box_, l.button_box);
  ok_button_->ChangeBounds(l.ok_button);
  cancel_button_->ChangeBounds(l.cancel_button);
  // The find field is placed after the boxes it lies over. ShowChangeMarks follows because
  // PlaceFramedList has just given the labels their layout width, which may not fit the current
  // text.
  search_.Relayout();
  ShowChangeMarks();
}

BoxEdges SelectionDialog::AddInsetBox(const tv::TRect& r) {
  return InsertBox(*this, r, InsetBoxColors(palette));
}

void SelectionDialog::MakeInitialChoice() {
  Result<InitialChoice> made = MakeInitialChoiceFor(ctx_, &no_repeat_);
  if (!made.ok()) {
    // Nothing to choose from: the screen ends at once for the report.
    ctx_.failure = made.status();
    finished_ = true;
    return;
  }
  InitialChoice& choice = *made;
  SelectionLists& lists = shown_.lists;
  // Only the lists are moved out of choice; its state and fast_run are still read below.
  lists = std::move(choice.lists);
  signature_shuffle_bound_ = choice.state.signature_shuffle_bound;

  taglines_.views.list->NewList(&lists.taglines);
  if (!ctx_.settings.UseTagLine) taglines_.views.list->SetState(tv::sfDisabled, true);
  if (origins_shown_) origins_.views.list->NewList(&lists.origins);
  // One name per block in the same order, so an index in the signature list box is also the index
  // of its block. FoldedList and the preview depend on this.
  shown_.signature_names = TextList();
  for (const SignatureBlock& block : lists.signatures)
    shown_.signature_names.push_back(ListText(block));
  signatures_.views.list->NewList(&shown_.signature_names);
  // The positions can be applied only now that the boxes hold their entries; a focus set earlier
  // would refer to empty lists.
  ApplyState(choice.state);

  const std::size_t sig = choice.state.signatures.focused;
  // ShownIndex is not touched by FillPreview. With signature 5 chosen and ShownIndex still 0, the
  // next IdleDuties sees the difference, fills the preview once more and records 5.
  if (sig < lists.signatures.size()) FillPreview(shown_.preview, lists.signatures[sig]);
  preview_views_.list->NewList(&shown_.preview.lines);

  // A fast run writes at once with the positions just applied. That sets finished_, so the dialog
  // ends without waiting for a key.
  if (choice.fast_run) WriteMessage();
}

SelectionState SelectionDialog::CurrentState() const {
  SelectionState sel;
  sel.origins_shown = origins_shown_;
  sel.signature_shuffle_bound = signature_shuffle_bound_;
  sel.signatures = PosOf(signatures_.views.list);
  sel.taglines = PosOf(taglines_.views.list);
  sel.origins = PosOf(origins_.views.list);
  return sel;
}

void SelectionDialog::ApplyState(const SelectionState& sel) {
  FocusIfMoved(signatures_.views.list, sel.signatures);
  FocusIfMoved(taglines_.views.list, sel.taglines);
  FocusIfMoved(origins_.views.list, sel.origins);
}

Pane SelectionDialog::FocusedPane() const {
  const tv::TView* current = Current();
  if (current == signatures_.views.list) return Pane::kSignatures;
  if (current == taglines_.views.list) return Pane::kTaglines;
  // Without the null check, a dialog with no current view would match an origin list that was
  // never created, and report the origins as focused.
  if (current != nullptr && current == origins_.views.list) return Pane::kOrigins;
  if (current == ok_button_) return Pane::kOkButton;
  if (current == cancel_button_) return Pane::kCancelButton;
  return Pane::kPreview;
}

// The order decides who gets a key: an open search first, then the keys that open one, F1, and the
// question before a cancel. Whatever is left goes to the framework's dialog, and only a command
// still in the event after that reaches the switch. Shuffle commands leave the switch by break to
// have their new positions applied; the other cases return.
void SelectionDialog::HandleEvent(tv::TEvent& ev) {
  if (search_.HandleEvent(ev)) return;
  if (ev.what == tv::evKeyDown && OpensSearch(ev.key_down.key_code) && BeginSearch()) {
    ClearEvent(ev);
    return;
  }
  if (ev.what == tv::evKeyDown && ev.key_down.key_code == tv::kbF1) {
    ClearEvent(ev);
    if (tv::TApplication* app = Application()) ShowKeySummary(*app);
    return;
  }
  // Esc, Ctrl+C and Abbruch: unsaved lists are asked about first. A finished dialog is
  // being closed by the application and asks nothing.
  if (ev.what == tv::evCommand && ev.message.command == tv::cmCancel && !finished_ && !MayClose()) {
    ClearEvent(ev);
    return;
  }
  tv::TDialog::HandleEvent(ev);
  if (ev.what != tv::evCommand) return;

  SelectionState sel = CurrentState();
  const RecentChoices recent =
      no_repeat_.active() ? no_repeat_.Ranks(shown_.lists) : RecentChoices{};
  // Points at the local ranks above, so this state must not be kept beyond the call. Without an
  // active repeat check, recent keeps its default.
  if (no_repeat_.active()) sel.recent = &recent;
  switch (ev.message.command) {
    case cmShuffleSig:
      ShuffleSignature(sel, ctx_.random);
      break;
    case cmShuffleTag:
      ShuffleTagline(sel, ctx_.random);
      break;
    case cmShuffleOrigin:
      ShuffleOrigin(sel, ctx_.random);
      break;
    case cmShuffleAll:
      ShuffleAll(sel, ctx_.random);
      break;
    case cmSaveList:
      ClearEvent(ev);
      SaveFocusedList();
      return;
    case cmNewEntry:
    case cmEditEntry:
      ClearEvent(ev);
      EditFocusedEntry(ev.message.command == cmEditEntry);
      return;
    case cmFirstEntry:
    case cmLastEntry:
      ClearEvent(ev);
      MoveToListEnd(ev.message.command == cmLastEntry);
      return;
    case cmWriteMessage:
      ClearEvent(ev);
      // Unsaved lists are settled before the message is written; Abbruch or a failed save leaves
      // the screen open and nothing written.
      if (MayClose()) WriteMessage();
      return;
    default:
      return;
  }
  ClearEvent(ev);
  ApplyState(sel);
}

// Builds the folded texts on first use and keeps them until EditFocusedEntry drops them. The idle
// work and BeginSearch share the result, so a search opened before the idle work got there does
// the folding itself.
const FoldedEntries* SelectionDialog::FoldedList(Pane pane) {
  DialogList* list = ListOf(pane);
  if (list == nullptr) return nullptr;
  if (list->folded) return &*list->folded;
  if (list->entries == nullptr) {
    // A block is found by its shown name or by one of its lines.
    const TextList& names = shown_.signature_names;
    const SignatureList& blocks = shown_.lists.signatures;
    list->folded.emplace(names.size(),
                         [&names, &blocks](std::size_t i, std::vector<std::string_view>& out) {
                           // A block adds its name and then each line under the same index: one
                           // with 4 lines gives 5 searchable texts.
                           out.push_back(names[i]);
                           for (const std::string_view line : blocks[i].lines) out.push_back(line);
                         });
  } else {
    const EntryList& entries = *list->entries;
    list->folded.emplace(entries.size(),
                         [&entries](std::size_t i, std::vector<std::string_view>& out) {
                           out.push_back(entries[i]);
                         });
  }
  return &*list->folded;
}

bool SelectionDialog::BeginSearch() {
  const Pane pane = FocusedPane();
  const FoldedEntries* entries = FoldedList(pane);
  // With a button or the preview focused, false lets HandleEvent pass the key on as an ordinary
  // one. Past this check ListOf cannot be null, since FoldedList found a list for the same pane.
  if (entries == nullptr) return false;
  search_.Begin(*this, *ListOf(pane)->views.list, *entries, SearchFieldColorsOf(palette));
  return true;
}

void SelectionDialog::SaveFocusedList() {
  const EntryTarget target = FocusedEntryTarget(CurrentState(), FocusedPane());
  if (target != EntryTarget::kNone) SaveList(target);
}

// The file name is read from the settings through the member pointer set in the constructor, so
// one function serves both editable lists.
std::string SelectionDialog::ListFileName(EntryTarget target) const {
  const std::string& name = ctx_.settings.*Editable(target).file_setting;
  return FileNamePart(ResolveNoCase(ctx_.program_dir, name));
}

// Clears the changed flag only after a successful write. On failure the flag stays, so the label
// keeps its mark and MayClose asks again.
bool SelectionDialog::SaveList(EntryTarget target) {
  DialogList& list = Editable(target);
  const IoStatus status = list.save(ctx_.program_dir, ctx_.settings, *list.entries, *list.file);
  tv::TApplication* app = Application();
  if (status.ok()) {
    list.changed = false;
    ShowChangeMarks();
    if (app != nullptr && app->status_line != nullptr) {
      app->status_line->SetNotice("Gespeichert: " + ListFileName(target));
      // Starts the notice's time; IdleDuties removes the text once NoticeOver says so. A second
      // save restarts it.
      notice_since_ = ctx_.clock.Now();
    }
    return true;
  }
  if (app == nullptr) return false;
  // The list stays in memory and the old file is untouched; the user may try again.
  const std::string path = ResolveNoCase(ctx_.program_dir, ctx_.settings.*list.file_setting);
  ShowMessageBox(*app, "Fehler",
                 Utf8ToCp437("Die Datei\r" + path + "\rkonnte nicht gespeichert werden (" +
                             DosErrorText(status.error) + ", Fehler " +
                             std::to_string(status.error) + ").\rDie alte Datei ist " +
                             "unverändert, die Liste bleibt im Speicher erhalten."));
  return false;
}

// Brings the label texts and widths in line with the changed flags. The width is compared as well
// as the text because a relayout can change it alone: a text of 7 characters needs 9 columns.
void SelectionDialog::ShowChangeMarks() {
  // True when the label changed.
  const auto mark = [](const DialogList& list) {
    auto* label = static_cast<tv::TStaticText*>(list.views.label);
    if (label == nullptr) return false;
    const std::string text = ListLabel(list.name, list.changed);
    const std::string shown = label->GetText();
    tv::TRect r = label->GetBounds();
    const int width = static_cast<int>(text.size()) + 2;  // a blank on either side
    if (shown == text && r.b.x - r.a.x == width) return false;
    r.b.x = r.a.x + width;
    label->ChangeBounds(r);
    label->SetText(text);
    return true;
  };
  bool redraw = mark(taglines_);
  // The call stands before the ||, so the origin label is updated even when the tagline label has
  // already asked for a redraw.
  if (origins_shown_) redraw = mark(origins_) || redraw;
  // A shorter label gives the box edge back.
  if (redraw) DrawView();
}

// Tells whether closing may go on, and saves the changed lists on the way if the user says Ja.
// With nothing changed it returns true without asking.
bool SelectionDialog::MayClose() {
  std::vector<std::string> names;
  if (taglines_.changed) names.push_back(ListFileName(EntryTarget::kTaglines));
  if (origins_.changed) names.push_back(ListFileName(EntryTarget::kOrigins));
  if (names.empty()) return true;
  tv::TApplication* app = Application();
  if (app == nullptr) return true;
  // Alt+A is Abbruch here, not the status line's random pick of all lists.
  const tv::TCommandSet picks{cmShuffleAll, cmShuffleSig, cmShuffleTag, cmShuffleOrigin};
  DisableCommands(picks);
  const SaveAnswer answer = AskToSave(*app, SaveQuestionText(names));
  // Has to run for each answer, so it comes before the switch and its returns; otherwise the
  // random picks would stay disabled after Abbruch.
  EnableCommands(picks);
  switch (answer) {
    case SaveAnswer::kNo:
      return true;
    case SaveAnswer::kCancel:
      return false;
    case SaveAnswer::kYes:
      break;
  }
  // A failed save has told so and keeps the screen open, the changes still in memory.
  if (taglines_.changed && !SaveList(EntryTarget::kTaglines)) return false;
  if (origins_.changed && !SaveList(EntryTarget::kOrigins)) return false;
  return true;
}

void SelectionDialog::MoveToListEnd(bool to_last) {
  SelectionState sel = CurrentState();
  // The qualifier is needed: the member of the same name hides the free function that changes the
  // state.
  kvn::MoveToListEnd(sel, FocusedPane(), to_last);
  ApplyState(sel);
}

// Handles both a new entry and a change to the focused one, told apart by edit. A pane that is not
// an editable list is ignored. The list, its flag and its view are touched only when
// ApplyEntryEdit reports a change.
void SelectionDialog::EditFocusedEntry(bool edit) {
  SelectionState sel = CurrentState();
  const EntryTarget target = FocusedEntryTarget(sel, FocusedPane());
  if (target == EntryTarget::kNone) return;
  DialogList& list = Editable(target);
  EntryList& entries = *list.entries;
  tv::TListBox* box = list.views.list;
  ListPos pos = PosOf(box);
  // An empty list has no entry to edit: no editor whose text would be thrown away.
  if (edit && entries.empty()) return;

  tv::TApplication* app = Application();
  if (app == nullptr) return;
  const std::string result = EditEntry(*app, EntryEditStart(entries, pos), edit, list.kind);
  if (!ApplyEntryEdit(entries, pos, result, edit)) return;
  list.changed = true;
  list.folded.reset();  // folded again when searched
  ShowChangeMarks();
  // The range is set before the focus: if a list of 10 gets an entry at its end, index 10 is valid
  // only once the range is 11.
  box->SetRange(static_cast<int>(entries.size()));
  box->FocusItem(static_cast<int>(pos.focused));
  box->DrawView();
}

// Does not close the dialog itself; it sets finished_ and leaves the result in ctx_. The choice is
// recorded for the repeat check only after a successful write, so a failed run does not count as a
// use of its entries.
void SelectionDialog::WriteMessage() {
  const FinishInput input = MakeFinishInput(shown_.lists, CurrentState(), ctx_.host, ctx_.settings);
  ctx_.failure = WriteChoice(ctx_, input);
  finished_ = true;  // also when the writing failed: the screen ends for the report
  if (!ctx_.failure.ok()) return;
  ctx_.written = true;
  no_repeat_.RecordFinished(shown_.lists, CurrentState(), ctx_.settings.UseTagLine);
}

// Runs when no event is waiting, so moving quickly through the signatures does not refill the
// preview at each step. The preview follows only while the dialog is selected; the notice and the
// commands are looked after regardless.
void SelectionDialog::IdleDuties() {
  if (GetState(tv::sfSelected)) {
    const auto focused = static_cast<std::size_t>(signatures_.views.list->focused);
    PreviewLines& preview = shown_.preview;
    // ShownIndex remembers what is on display, so an unchanged focus costs no refill. An index
    // beyond the signatures clears the preview, and is recorded too, so the clearing happens once.
    if (preview.ShownIndex != focused) {
      preview.ShownIndex = focused;
      if (focused < shown_.lists.signatures.size()) {
        FillPreview(preview, shown_.lists.signatures[focused]);
      } else {
        preview.lines.clear();
      }
      tv::TListBox* box = preview_views_.list;
      box->SetRange(static_cast<int>(preview.lines.size()));
      // A new block is shown from its first line, wherever the previous one had been scrolled to.
      box->FocusItem(0);
      box->DrawView();
    }
  }
  if (notice_since_ && NoticeOver(*notice_since_, ctx_.clock.Now())) {
    notice_since_.reset();
    if (tv::TApplication* app = Application(); app != nullptr && app->status_line != nullptr)
      app->status_line->SetNotice("");
  }
  // The focused list is folded for the find field while nothing else is to do, so that
  // opening the field costs no time even over a long list.
  if (GetState(tv::sfSelected) && !finished_) FoldedList(FocusedPane());
  const tv::TCommandSet editing{cmSaveList, cmNewEntry, cmEditEntry};
  // Checked at idle time because the focus can move by key, mouse or program; saving and editing
  // are thus offered according to the pane focused now.
  if (EditingCommandsEnabled(FocusedPane())) {
    EnableCommands(editing);
  } else {
    DisableCommands(editing);
  }
}

}  // namespace kvn

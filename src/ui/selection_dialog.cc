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
#include "ui/message_box.h"

namespace kvn {

namespace {

void FocusIfMoved(tv::TListBox* box, const ListPos& pos) {
  if (box == nullptr || pos.count == 0) return;
  if (box->focused != static_cast<int>(pos.focused)) box->FocusItem(static_cast<int>(pos.focused));
}

ListPos PosOf(const tv::TListBox* box) {
  if (box == nullptr || box->range <= 0) return {};
  return {static_cast<std::size_t>(box->range), static_cast<std::size_t>(box->focused)};
}

}  // namespace

SelectionDialog::SelectionDialog(const tv::TRect& bounds, SelectionContext& ctx)
    : tv::TDialog(bounds, ""),
      ctx_(ctx),
      no_repeat_(ctx.program_dir,
                 static_cast<std::size_t>(std::max<int>(ctx.settings.NoRepeat, 0))) {
  palette = ctx.settings.Color >= 0 && ctx.settings.Color <= 2 ? ctx.settings.Color : 2;
  options |= tv::ofCentered;
  flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfClose));

  origins_shown_ = kvn::OriginListShown(ctx.host.mail_type, ctx.settings);
  const int t = origins_shown_ ? 8 : 14;  // bottom of the tagline list
  const int w = size.x;
  const int h = size.y;

  AddInsetBox({1, 1, 15, 10});
  sig_list_ = AddList({2, 2, 14, 9}, AddScrollBar({14, 2, 15, 9}));
  Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 1, 12, 2), "~S~ignatur", sig_list_));

  AddInsetBox({16, 1, 79, t + 1});
  tag_list_ = AddList({17, 2, 78, t}, AddScrollBar({78, 2, 79, t}));
  Insert(std::make_unique<tv::TLabel>(tv::TRect(18, 1, 27, 2), "Tagline", tag_list_));

  if (origins_shown_) {
    AddInsetBox({16, 9, 79, 15});
    origin_list_ = AddList({17, 10, 78, 14}, AddScrollBar({78, 10, 79, 14}));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(18, 9, 26, 10), "Origin", origin_list_));
  }

  AddInsetBox({1, 15, w - 1, h - 1});
  preview_list_ = AddList({2, 16, w - 2, h - 2}, nullptr);
  Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 15, 20, 16), " Signatur-Preview"));

  AddInsetBox({1, 10, 15, 15});
  ok_button_ = Insert(std::make_unique<FlatButton>(tv::TRect(2, 11, 13, 12), "O~K~", cmWriteMessage,
                                                   tv::bfDefault));
  cancel_button_ = Insert(std::make_unique<FlatButton>(tv::TRect(2, 13, 13, 14), "Abbruch~",
                                                       tv::cmCancel, tv::bfNormal));

  ResetCurrent();
  MakeInitialChoice();
}

SelectionDialog::~SelectionDialog() {
  // The lists go before the views; nothing may show them in between.
  const std::vector<std::string>* none = nullptr;
  for (tv::TListBox* box : {sig_list_, tag_list_, origin_list_, preview_list_}) {
    if (box != nullptr) box->NewList(none);
  }
}

tv::TScrollBar* SelectionDialog::AddScrollBar(const tv::TRect& r) {
  return Insert(std::make_unique<tv::TScrollBar>(r));
}

tv::TListBox* SelectionDialog::AddList(const tv::TRect& r, tv::TScrollBar* bar) {
  return Insert(std::make_unique<tv::TListBox>(r, bar));
}

void SelectionDialog::AddInsetBox(const tv::TRect& r) {
  InsertBox(*this, r, InsetBoxColors(palette));
}

void SelectionDialog::AddRaisedBox(const tv::TRect& r) {
  InsertBox(*this, r, RaisedBoxColors(palette));
}

void SelectionDialog::MakeInitialChoice() {
  Stardate& stardate = ctx_.stardate;
  const Clock& clock = ctx_.clock;
  InitialChoice choice = MakeInitialChoiceData(
      ctx_.host, ctx_.settings, ctx_.program_dir, origins_shown_,
      [&stardate, &clock] { return stardate.Text(clock); }, ctx_.random, &no_repeat_);
  lists_ = std::move(choice.lists);
  signature_shuffle_bound_ = choice.state.signature_shuffle_bound;

  tag_list_->NewList(&lists_.taglines);
  if (!ctx_.settings.UseTagLine) tag_list_->SetState(tv::sfDisabled, true);
  if (origin_list_ != nullptr) origin_list_->NewList(&lists_.origins);
  signature_names_.clear();
  for (const SignatureBlock& block : lists_.signatures) signature_names_.push_back(block.name);
  sig_list_->NewList(&signature_names_);
  ApplyState(choice.state);

  const std::size_t sig = choice.state.signatures.focused;
  if (sig < lists_.signatures.size()) FillPreview(preview_, lists_.signatures[sig]);
  preview_list_->NewList(&preview_);

  if (choice.fast_run) WriteMessage();
}

SelectionState SelectionDialog::CurrentState() const {
  SelectionState sel;
  sel.origins_shown = origins_shown_;
  sel.signature_shuffle_bound = signature_shuffle_bound_;
  sel.signatures = PosOf(sig_list_);
  sel.taglines = PosOf(tag_list_);
  sel.origins = PosOf(origin_list_);
  return sel;
}

void SelectionDialog::ApplyState(const SelectionState& sel) {
  FocusIfMoved(sig_list_, sel.signatures);
  FocusIfMoved(tag_list_, sel.taglines);
  FocusIfMoved(origin_list_, sel.origins);
}

Pane SelectionDialog::FocusedPane() const {
  const tv::TView* current = Current();
  if (current == sig_list_) return Pane::kSignatures;
  if (current == tag_list_) return Pane::kTaglines;
  if (current != nullptr && current == origin_list_) return Pane::kOrigins;
  if (current == ok_button_) return Pane::kOkButton;
  if (current == cancel_button_) return Pane::kCancelButton;
  return Pane::kPreview;
}

void SelectionDialog::HandleEvent(tv::TEvent& ev) {
  tv::TDialog::HandleEvent(ev);
  if (ev.what != tv::evCommand) return;

  SelectionState sel = CurrentState();
  const RecentChoices recent = no_repeat_.active() ? no_repeat_.Ranks(lists_) : RecentChoices{};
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
      WriteMessage();
      return;
    default:
      return;
  }
  ClearEvent(ev);
  ApplyState(sel);
}

void SelectionDialog::SaveFocusedList() {
  const EntryTarget target = FocusedEntryTarget(CurrentState(), FocusedPane());
  if (target == EntryTarget::kNone) return;
  const IoStatus status =
      target == EntryTarget::kTaglines
          ? SaveTaglines(ctx_.program_dir, ctx_.settings, lists_.taglines, lists_.tagline_file)
          : SaveOrigins(ctx_.program_dir, ctx_.settings, lists_.origins, lists_.origin_file);
  if (status.ok()) return;
  tv::TApplication* app = Application();
  if (app == nullptr) return;
  // The list stays in memory and the old file is untouched; the user may try again.
  const std::string& name =
      target == EntryTarget::kTaglines ? ctx_.settings.TagFile : ctx_.settings.OriginFile;
  const std::string path = ResolveNoCase(ctx_.program_dir, name);
  ShowMessageBox(*app, "Fehler",
                 Utf8ToCp437("Die Datei\r" + path + "\rkonnte nicht gespeichert werden (" +
                             DosErrorText(status.error) + ", Fehler " +
                             std::to_string(status.error) + ").\rDie alte Datei ist " +
                             "unverändert, die Liste bleibt im Speicher erhalten."));
}

void SelectionDialog::MoveToListEnd(bool to_last) {
  SelectionState sel = CurrentState();
  kvn::MoveToListEnd(sel, FocusedPane(), to_last);
  ApplyState(sel);
}

void SelectionDialog::EditFocusedEntry(bool edit) {
  SelectionState sel = CurrentState();
  const EntryTarget target = FocusedEntryTarget(sel, FocusedPane());
  if (target == EntryTarget::kNone) return;
  const bool taglines = target == EntryTarget::kTaglines;
  EntryList& entries = taglines ? lists_.taglines : lists_.origins;
  tv::TListBox* box = taglines ? tag_list_ : origin_list_;
  ListPos pos = taglines ? sel.taglines : sel.origins;
  // An empty list has no entry to edit: no editor whose text would be thrown away.
  if (edit && entries.empty()) return;

  tv::TApplication* app = Application();
  if (app == nullptr) return;
  const std::string result = EditEntry(*app, EntryEditStart(entries, pos), edit,
                                       taglines ? EntryKind::kTagline : EntryKind::kOrigin);
  if (!ApplyEntryEdit(entries, pos, result, edit)) return;
  box->SetRange(static_cast<int>(entries.size()));
  box->FocusItem(static_cast<int>(pos.focused));
  box->DrawView();
}

void SelectionDialog::WriteMessage() {
  const FinishInput input = MakeFinishInput(lists_, CurrentState(), ctx_.host, ctx_.settings);
  FinishMessage(input, ctx_.clock, ctx_.stardate);
  finished_ = true;
  no_repeat_.RecordFinished(lists_, CurrentState(), ctx_.settings.UseTagLine);
}

void SelectionDialog::IdleDuties() {
  if (GetState(tv::sfSelected)) {
    const auto focused = static_cast<std::size_t>(sig_list_->focused);
    if (preview_.ShownIndex != focused) {
      preview_.ShownIndex = focused;
      if (focused < lists_.signatures.size()) {
        FillPreview(preview_, lists_.signatures[focused]);
      } else {
        preview_.FreeAll();
      }
      preview_list_->SetRange(static_cast<int>(preview_.Count()));
      preview_list_->FocusItem(0);
      preview_list_->DrawView();
    }
  }
  const tv::TCommandSet editing{cmSaveList, cmNewEntry, cmEditEntry};
  if (EditingCommandsEnabled(FocusedPane())) {
    EnableCommands(editing);
  } else {
    DisableCommands(editing);
  }
}

}  // namespace kvn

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
#include "ui/save_question.h"
#include "ui/search_keys.h"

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
  const SelectionLayout l = LayoutSelectionDialog(size, origins_shown_);

  signature_views_ = AddFramedList(l.signatures, "~S~ignatur", true);
  sig_list_ = signature_views_.list;
  tagline_views_ = AddFramedList(l.taglines, "Tagline", true);
  tag_list_ = tagline_views_.list;
  if (origins_shown_) {
    origin_views_ = AddFramedList(l.origins, "Origin", true);
    origin_list_ = origin_views_.list;
  }
  preview_views_ = AddFramedList(l.preview, " Signatur-Preview", false);
  preview_list_ = preview_views_.list;

  button_box_ = AddInsetBox(l.button_box);
  ok_button_ =
      Insert(std::make_unique<FlatButton>(l.ok_button, "O~K~", cmWriteMessage, tv::bfDefault));
  cancel_button_ =
      Insert(std::make_unique<FlatButton>(l.cancel_button, "Abbruch~", tv::cmCancel, tv::bfNormal));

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

// In the order the focus and the drawing need: box, scroll bar (where the place has
// one), list, then on the box's top edge a label linked to the list or a plain title.
SelectionDialog::FramedList SelectionDialog::AddFramedList(const ListPlace& place,
                                                           const char* label, bool linked) {
  FramedList views;
  views.box = AddInsetBox(place.box);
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

void SelectionDialog::CalcBounds(tv::TRect& bounds, tv::TPoint delta) const {
  if (owner == nullptr) {
    tv::TDialog::CalcBounds(bounds, delta);
    return;
  }
  bounds = owner->GetExtent();
}

void SelectionDialog::ChangeBounds(const tv::TRect& bounds) {
  tv::TDialog::ChangeBounds(bounds);
  Relayout();
  DrawView();
}

void SelectionDialog::Relayout() {
  const SelectionLayout l = LayoutSelectionDialog(size, origins_shown_);
  PlaceFramedList(signature_views_, l.signatures);
  PlaceFramedList(tagline_views_, l.taglines);
  if (origins_shown_) PlaceFramedList(origin_views_, l.origins);
  PlaceFramedList(preview_views_, l.preview);
  PlaceBox(button_box_, l.button_box);
  ok_button_->ChangeBounds(l.ok_button);
  cancel_button_->ChangeBounds(l.cancel_button);
  search_.Relayout();
  ShowChangeMarks();
}

BoxEdges SelectionDialog::AddInsetBox(const tv::TRect& r) {
  return InsertBox(*this, r, InsetBoxColors(palette));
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
  signature_names_ = TextList();
  for (const SignatureBlock& block : lists_.signatures) signature_names_.push_back(ListText(block));
  sig_list_->NewList(&signature_names_);
  ApplyState(choice.state);

  const std::size_t sig = choice.state.signatures.focused;
  if (sig < lists_.signatures.size()) FillPreview(preview_, lists_.signatures[sig]);
  preview_list_->NewList(&preview_.lines);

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
  if (search_.HandleEvent(ev)) return;
  if (ev.what == tv::evKeyDown && OpensSearch(ev.key_down.key_code) && BeginSearch()) {
    ClearEvent(ev);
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
      if (MayClose()) WriteMessage();
      return;
    default:
      return;
  }
  ClearEvent(ev);
  ApplyState(sel);
}

const FoldedEntries* SelectionDialog::FoldedList(Pane pane) {
  const auto one_text = [](const EntryList& list) {
    return [&list](std::size_t i, std::vector<std::string_view>& out) { out.push_back(list[i]); };
  };
  switch (pane) {
    case Pane::kSignatures:
      if (!folded_signatures_) {
        // A block is found by its shown name or by one of its lines.
        folded_signatures_.emplace(signature_names_.size(),
                                   [this](std::size_t i, std::vector<std::string_view>& out) {
                                     out.push_back(signature_names_[i]);
                                     for (const std::string_view line : lists_.signatures[i].lines)
                                       out.push_back(line);
                                   });
      }
      return &*folded_signatures_;
    case Pane::kTaglines:
      if (!folded_taglines_)
        folded_taglines_.emplace(lists_.taglines.size(), one_text(lists_.taglines));
      return &*folded_taglines_;
    case Pane::kOrigins:
      if (!folded_origins_)
        folded_origins_.emplace(lists_.origins.size(), one_text(lists_.origins));
      return &*folded_origins_;
    default:
      return nullptr;
  }
}

bool SelectionDialog::BeginSearch() {
  const Pane pane = FocusedPane();
  const FoldedEntries* entries = FoldedList(pane);
  if (entries == nullptr) return false;
  tv::TListBox* box = pane == Pane::kSignatures ? sig_list_
                      : pane == Pane::kTaglines ? tag_list_
                                                : origin_list_;
  search_.Begin(*this, *box, *entries, SearchFieldColorsOf(palette));
  return true;
}

void SelectionDialog::SaveFocusedList() {
  const EntryTarget target = FocusedEntryTarget(CurrentState(), FocusedPane());
  if (target != EntryTarget::kNone) SaveList(target);
}

std::string SelectionDialog::ListFileName(EntryTarget target) const {
  const std::string& name =
      target == EntryTarget::kTaglines ? ctx_.settings.TagFile : ctx_.settings.OriginFile;
  return FileNamePart(ResolveNoCase(ctx_.program_dir, name));
}

bool SelectionDialog::SaveList(EntryTarget target) {
  const bool taglines = target == EntryTarget::kTaglines;
  const IoStatus status =
      taglines ? SaveTaglines(ctx_.program_dir, ctx_.settings, lists_.taglines, lists_.tagline_file)
               : SaveOrigins(ctx_.program_dir, ctx_.settings, lists_.origins, lists_.origin_file);
  tv::TApplication* app = Application();
  if (status.ok()) {
    (taglines ? tagline_changed_ : origin_changed_) = false;
    ShowChangeMarks();
    if (app != nullptr && app->status_line != nullptr) {
      app->status_line->SetNotice("Gespeichert: " + ListFileName(target));
      notice_since_ = ctx_.clock.Now();
    }
    return true;
  }
  if (app == nullptr) return false;
  // The list stays in memory and the old file is untouched; the user may try again.
  const std::string& name = taglines ? ctx_.settings.TagFile : ctx_.settings.OriginFile;
  const std::string path = ResolveNoCase(ctx_.program_dir, name);
  ShowMessageBox(*app, "Fehler",
                 Utf8ToCp437("Die Datei\r" + path + "\rkonnte nicht gespeichert werden (" +
                             DosErrorText(status.error) + ", Fehler " +
                             std::to_string(status.error) + ").\rDie alte Datei ist " +
                             "unverändert, die Liste bleibt im Speicher erhalten."));
  return false;
}

void SelectionDialog::ShowChangeMarks() {
  // True when the label changed.
  const auto mark = [](tv::TView* view, const char* name, bool changed) {
    auto* label = static_cast<tv::TStaticText*>(view);
    if (label == nullptr) return false;
    const std::string text = ListLabel(name, changed);
    const std::string shown = label->GetText();
    tv::TRect r = label->GetBounds();
    const int width = static_cast<int>(text.size()) + 2;  // a blank on either side
    if (shown == text && r.b.x - r.a.x == width) return false;
    r.b.x = r.a.x + width;
    label->ChangeBounds(r);
    label->SetText(text);
    return true;
  };
  bool redraw = mark(tagline_views_.label, "Tagline", tagline_changed_);
  if (origins_shown_) redraw = mark(origin_views_.label, "Origin", origin_changed_) || redraw;
  // A shorter label gives the box edge back.
  if (redraw) DrawView();
}

bool SelectionDialog::MayClose() {
  std::vector<std::string> names;
  if (tagline_changed_) names.push_back(ListFileName(EntryTarget::kTaglines));
  if (origin_changed_) names.push_back(ListFileName(EntryTarget::kOrigins));
  if (names.empty()) return true;
  tv::TApplication* app = Application();
  if (app == nullptr) return true;
  // Alt+A is Abbruch here, not the status line's random pick of all lists.
  const tv::TCommandSet picks{cmShuffleAll, cmShuffleSig, cmShuffleTag, cmShuffleOrigin};
  DisableCommands(picks);
  const SaveAnswer answer = AskToSave(*app, SaveQuestionText(names));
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
  if (tagline_changed_ && !SaveList(EntryTarget::kTaglines)) return false;
  if (origin_changed_ && !SaveList(EntryTarget::kOrigins)) return false;
  return true;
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
  (taglines ? tagline_changed_ : origin_changed_) = true;
  (taglines ? folded_taglines_ : folded_origins_).reset();  // folded again when searched
  ShowChangeMarks();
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
        preview_.lines.clear();
      }
      preview_list_->SetRange(static_cast<int>(preview_.lines.size()));
      preview_list_->FocusItem(0);
      preview_list_->DrawView();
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
  if (EditingCommandsEnabled(FocusedPane())) {
    EnableCommands(editing);
  } else {
    DisableCommands(editing);
  }
}

}  // namespace kvn

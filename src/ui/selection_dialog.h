// SelectionDialog: the one screen of the interactive mode. Signature, tagline and
// (where used) origin lists, the preview of the focused signature block, OK and
// Abbruch; the status line's keys reach its commands. The lists belong to the
// application (ScreenLists) and outlive the dialog; the list boxes only show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "selection/initial_choice.h"
#include "selection/no_repeat.h"
#include "selection/preview_lines.h"
#include "selection/selection_context.h"
#include "selection/selection_logic.h"
#include "tv/list_viewer.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"
#include "ui/boxes.h"
#include "ui/dialog_search.h"
#include "ui/edit_entry.h"
#include "ui/flat_button.h"
#include "ui/selection_layout.h"

namespace kvn {

// What the dialog's list boxes show, owned by the application so that it outlives every
// view that shows it. The dialog's initial choice fills it.
struct ScreenLists {
  SelectionLists lists;
  TextList signature_names;  // the signature list's shown names
  PreviewLines preview;
};

class SelectionDialog : public tv::TDialog {
 public:
  // `bounds` is the desktop's extent. Builds every view, then makes the initial choice;
  // under fast run the message is written before this returns.
  SelectionDialog(const tv::TRect& bounds, SelectionContext& ctx, ScreenLists& shown);

  void HandleEvent(tv::TEvent& ev) override;
  // The dialog fills its owner (the desktop) at every size.
  void CalcBounds(tv::TRect& bounds, tv::TPoint delta) const override;
  // Lays every view out for the new size (LayoutSelectionDialog); lists keep their
  // focus and top rows, a focused entry stays in view.
  void ChangeBounds(const tv::TRect& bounds) override;

  // The application's idle pass: preview refresh (only while this dialog is the
  // selected view) and the availability of F10, Einfg and Alt+E.
  void IdleDuties();

  // The message is written: the application closes the dialog.
  bool Finished() const { return finished_; }

 private:
  BoxEdges AddInsetBox(const tv::TRect& r);
  void MakeInitialChoice();

  // Ctrl+F or "/" on a list: the find field opens over it. False for the other views.
  bool BeginSearch();
  // The list of `pane` folded for the find field, made when first asked for; nullptr for
  // the views that are no list.
  const FoldedEntries* FoldedList(Pane pane);
  void SaveFocusedList();
  // Saves one list; on success its change mark goes and the status line tells the file's
  // name for a moment, on failure a message box tells why. True when saved.
  bool SaveList(EntryTarget target);
  // The name of the list's file as it is (or will be) written.
  std::string ListFileName(EntryTarget target) const;
  // "Tagline*" and "Origin*" while the list holds unsaved changes.
  void ShowChangeMarks();
  // Before the screen closes (Esc, Ctrl+C, Abbruch, OK): with unsaved changes the user
  // is asked once; false when the screen stays open.
  bool MayClose();
  void MoveToListEnd(bool to_last);
  void EditFocusedEntry(bool edit);

  // Which view has the focus inside the dialog.
  Pane FocusedPane() const;
  // The lists' counts and focused entries as the list boxes show them.
  SelectionState CurrentState() const;

  // The views of one framed list, kept so that a new size can move them.
  struct FramedList {
    BoxEdges box;
    tv::TScrollBar* bar = nullptr;
    tv::TListBox* list = nullptr;
    tv::TView* label = nullptr;
  };

  // One searchable list of the dialog: its views, its folded form for the find field and,
  // for the taglines and origins, the entries, their file and the unsaved-change mark.
  struct DialogList {
    FramedList views;
    // Folded for the find field when first needed; an edited list is folded again.
    std::optional<FoldedEntries> folded;
    // Taglines and origins only.
    const char* name = nullptr;  // "Tagline", "Origin": label, change mark
    EntryKind kind = EntryKind::kTagline;
    EntryList* entries = nullptr;
    EntryFile* file = nullptr;
    const std::string Settings::*file_setting = nullptr;  // TagFile or OriginFile
    IoStatus (*save)(const std::string&, const Settings&, const EntryList&, EntryFile&) = nullptr;
    bool changed = false;  // edits that F10 has not saved yet
  };

  // The tagline or the origin list.
  DialogList& Editable(EntryTarget target);
  const DialogList& Editable(EntryTarget target) const;
  // The list of `pane`; nullptr for the views that are no list.
  DialogList* ListOf(Pane pane);

  FramedList AddFramedList(const ListPlace& place, const char* label, bool linked);
  void PlaceFramedList(const FramedList& views, const ListPlace& place);
  void Relayout();
  // Focuses the list boxes where `sel` says.
  void ApplyState(const SelectionState& sel);
  void WriteMessage();

  SelectionContext& ctx_;
  ScreenLists& shown_;
  DialogList signatures_, taglines_, origins_;  // origins_ has no views while not shown
  FramedList preview_views_;
  FlatButton* ok_button_ = nullptr;
  FlatButton* cancel_button_ = nullptr;
  std::size_t signature_shuffle_bound_ = 0;
  bool finished_ = false;
  bool origins_shown_ = true;
  BoxEdges button_box_;
  NoRepeatMemory no_repeat_;
  DialogSearch search_;
  std::optional<DateTime> notice_since_;  // when the status line's notice appeared
};

}  // namespace kvn

// SelectionDialog: the one screen of the interactive mode. Signature, tagline and
// (where used) origin lists, the preview of the focused signature block, OK and
// Abbruch; the status line's keys reach its commands. It owns the lists; the list boxes
// only show them.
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

class SelectionDialog : public tv::TDialog {
 public:
  // `bounds` is the desktop's extent. Builds every view, then makes the initial choice;
  // under fast run the message is written before this returns.
  SelectionDialog(const tv::TRect& bounds, SelectionContext& ctx);
  ~SelectionDialog() override;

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

  FramedList AddFramedList(const ListPlace& place, const char* label, bool linked);
  void PlaceFramedList(const FramedList& views, const ListPlace& place);
  void Relayout();
  // Focuses the list boxes where `sel` says.
  void ApplyState(const SelectionState& sel);
  void WriteMessage();

  SelectionContext& ctx_;
  tv::TListBox* sig_list_ = nullptr;
  tv::TListBox* tag_list_ = nullptr;
  tv::TListBox* origin_list_ = nullptr;  // nullptr while origins are not shown
  tv::TListBox* preview_list_ = nullptr;
  FlatButton* ok_button_ = nullptr;
  FlatButton* cancel_button_ = nullptr;
  std::size_t signature_shuffle_bound_ = 0;
  bool finished_ = false;
  bool origins_shown_ = true;
  FramedList signature_views_, tagline_views_, origin_views_, preview_views_;
  BoxEdges button_box_;
  SelectionLists lists_;
  NoRepeatMemory no_repeat_;
  TextList signature_names_;  // what sig_list_ shows
  PreviewLines preview_;
  // The lists folded for the find field; an edited list is folded again when needed.
  std::optional<FoldedEntries> folded_signatures_;
  std::optional<FoldedEntries> folded_taglines_;
  std::optional<FoldedEntries> folded_origins_;
  DialogSearch search_;
  bool tagline_changed_ = false;  // edits that F10 has not saved yet
  bool origin_changed_ = false;
  std::optional<DateTime> notice_since_;  // when the status line's notice appeared
};

}  // namespace kvn

/*
 * Ties a search state to a list box and a text field laid over the dialog. The optional search_
 * marks the search as open: Begin fills it together with the three pointers, and End clears them
 * all again. In between, HandleEvent turns keys into search steps, and Show then carries the
 * resulting focus, text and failure state over to the list and the field. The return value of
 * HandleEvent tells the dialog whether it still has to handle the event.
 */
#include "ui/dialog_search.h"

#include <algorithm>
#include <memory>

#include "selection/selection_logic.h"
#include "ui/search_keys.h"

namespace kvn {

void DialogSearch::Begin(tv::TGroup& dialog, tv::TListBox& box, const FoldedEntries& entries,
                         SearchFieldColors colors) {
  // A search still open, perhaps on another list, is closed first, so its field is destroyed
  // before field_ is overwritten.
  End(true);
  dialog_ = &dialog;
  box_ = &box;
  search_.emplace(entries, static_cast<std::size_t>(box.focused));
  // Must be set before FieldBounds runs below, which reads narrow_, box_, dialog_ and search_.
  narrow_ = box.size.x < SearchField::WidthFor(kNarrowSearchChars, false);
  field_ = dialog.Insert(std::make_unique<SearchField>(FieldBounds(), colors, narrow_));
  Show();
}

tv::TRect DialogSearch::FieldBounds() const {
  // On the bottom edge of the list's frame, as wide as the text needs: from where the
  // labels start on the top edge up to the corner, or for the narrow field from the
  // left corner on, up to the dialog's own frame.
  const tv::TRect list = box_->GetBounds();
  const std::size_t text = search_ ? search_->Text().size() : 0;
  const int left = narrow_ ? list.a.x - 1 : list.a.x + 1;
  const int limit = narrow_ ? dialog_->size.x - 1 : list.b.x;
  const int right = std::min(limit, left + SearchField::WidthFor(text, narrow_));
  // The bottom bound of the list is exclusive, so list.b.y is the row just below it. With a list
  // from column 3 to 30, the wide field starts at 4 and ends at 30 at the latest; the max keeps
  // the width from going negative.
  return {left, list.b.y, std::max(left, right), list.b.y + 1};
}

void DialogSearch::Relayout() {
  if (field_ != nullptr) field_->Locate(FieldBounds());
}

void DialogSearch::End(bool keep) {
  if (!search_) return;
  // Needs search_ and box_, so it comes before they are cleared. An empty list has no entry to
  // return to.
  if (!keep && box_->range > 0) box_->FocusItem(static_cast<int>(search_->Start()));
  search_.reset();
  dialog_->Destroy(field_);
  field_ = nullptr;
  box_ = nullptr;
  dialog_ = nullptr;
}

void DialogSearch::Show() {
  // FocusItem is called only when the focus really changes.
  if (box_->range > 0 && box_->focused != static_cast<int>(search_->Focused()))
    box_->FocusItem(static_cast<int>(search_->Focused()));
  // A shorter field gives the edge back.
  field_->Locate(FieldBounds());
  field_->SetText(search_->Text(), search_->Failed());
}

bool DialogSearch::HandleEvent(tv::TEvent& ev) {
  if (!search_) return false;
  if (ev.what == tv::evMouseDown) {
    // Returning false with the event uncleared lets the dialog handle the same click.
    End(true);
    return false;
  }
  if (ev.what == tv::evCommand) {
    const std::uint16_t command = ev.message.command;
    // Swallows a whole range of command numbers, so it relies on their numeric order: a command
    // numbered between these two is blocked during a search as well.
    if (command >= cmShuffleAll && command <= cmLastEntry) {
      ev.Clear();
      return true;
    }
    if (command == cmWriteMessage) End(true);
    return false;
  }
  if (ev.what != tv::evKeyDown) return false;
  switch (ClassifySearchKey(ev.key_down.key_code)) {
    case SearchKey::kType:
      search_->Type(static_cast<char>(ev.key_down.CharCode()));
      break;
    case SearchKey::kBackspace:
      search_->Backspace();
      break;
    case SearchKey::kNext:
      search_->Next();
      break;
    case SearchKey::kPrevious:
      search_->Previous();
      break;
    case SearchKey::kKeep:
      End(true);
      // Cleared so that the key which closes the field does not also act on the dialog.
      ev.Clear();
      return true;
    case SearchKey::kCancel:
      End(false);
      ev.Clear();
      return true;
    case SearchKey::kConfirm:
      End(true);
      return false;
    case SearchKey::kIgnore:
      break;
  }
  // Ignored keys end up here too, so they do not reach the dialog while the field is open.
  ev.Clear();
  if (search_) Show();
  return true;
}

}  // namespace kvn

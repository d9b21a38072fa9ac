// The find field at work in the selection dialog: opened over one list box, it takes the
// keys (the list keeps its focus look), moves the list's focus as ListSearch says and
// closes on Enter (the entry stays), Esc (back to the entry focused before), Alt+K (the
// entry stays and the message is confirmed) or a mouse click (the entry stays).
#pragma once

#include <optional>

#include "selection/list_search.h"
#include "tv/event.h"
#include "tv/group.h"
#include "tv/list_viewer.h"
#include "ui/search_field.h"

namespace kvn {

class DialogSearch {
 public:
  // Opens the field over the bottom edge of `box`'s frame, to search `entries`, the
  // folded entries of the box's list (which outlive the field). A box too narrow for the
  // prompt and kNarrowSearchChars characters gets the narrow field.
  void Begin(tv::TGroup& dialog, tv::TListBox& box, const FoldedEntries& entries,
             SearchFieldColors colors);
  // While open: true when the event was used up here. The dialog's own commands
  // (random picks, F10, Einfg, Alt+E, Home, End) do nothing; the confirm command, Alt+K
  // and a mouse click close the field and go on to the dialog.
  bool HandleEvent(tv::TEvent& ev);
  // Closes the field; without `keep` the list returns to the entry focused before.
  void End(bool keep);
  // After the dialog's layout changed: the field follows its list.
  void Relayout();

 private:
  tv::TRect FieldBounds() const;
  void Show();

  tv::TGroup* dialog_ = nullptr;
  tv::TListBox* box_ = nullptr;
  std::optional<ListSearch> search_;
  SearchField* field_ = nullptr;
  bool narrow_ = false;
};

}  // namespace kvn

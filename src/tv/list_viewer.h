// TListViewer: a one-column list of `range` items with a focused item, scrolled so
// that the focused item is visible and followed by an optional vertical scroll bar.
// TListBox shows a list of texts that someone else owns (the dialog), by pointer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_list.h"
#include "tv/view.h"

namespace kvn::tv {

class TScrollBar;
class TStringCollection;

class TListViewer : public TView {
 public:
  // `v_scroll_bar` may be nullptr; the bar is not owned (it is a sibling).
  TListViewer(const TRect& bounds, TScrollBar* v_scroll_bar);

  void Draw() override;
  // 26, 26, 27, 28, 29: normal active, normal inactive, focused, selected, divider.
  const TPalette& GetPalette() const override;
  // Arrows, Page Up/Down, Home/End (first/last visible), Ctrl+Page Up/Down (first/
  // last), the mouse and the wheel; the scroll bar's broadcasts.
  void HandleEvent(TEvent& ev) override;
  void SetState(std::uint16_t a_state, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  // The item's text, at most `max_len` characters (CP437).
  virtual std::string GetText(int item, int max_len) const;
  // Shown on the first row while the list is empty; nothing by default.
  std::string EmptyText() const;
  bool IsSelected(int item) const { return item == focused; }
  void SelectItem(int item);  // broadcasts cmListItemSelected
  // Focuses `item` (clamped to the range), scrolls it into view, moves the bar and
  // redraws.
  void FocusItem(int item);
  void SetRange(int range);

  TScrollBar* v_scroll_bar = nullptr;
  int range = 0;
  int focused = 0;
  int top_item = 0;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, TScrollBar* v_scroll_bar);

  // Shows `list` (not owned; nullptr shows nothing), sets the range to its size and
  // focuses item 0. After the list changed, call SetRange.
  void NewList(const std::vector<std::string>* list);
  void NewList(const TextList* list);
  void NewList(const TStringCollection* list);

  std::string GetText(int item, int max_len) const override;

  // Record field: the focused index.
  std::size_t DataSize() const override { return 1; }
  void GetData(std::span<TDataField> record) override;
  void SetData(std::span<const TDataField> record) override;

 private:
  std::size_t Count() const;
  void Show(const std::vector<std::string>* strings, const TextList* texts);

  // At most one is set.
  const std::vector<std::string>* strings_ = nullptr;
  const TextList* texts_ = nullptr;
};

}  // namespace kvn::tv

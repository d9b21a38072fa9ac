// TInputLine: a one-row text editor with a maximum length. Receiving data and getting
// the focus select the whole text, so that typing replaces it. The text scrolls
// horizontally; ► and ◄ show that text lies beyond the right or left end.
#pragma once

#include <string>

#include "tv/view.h"

namespace kvn::tv {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int max_len);

  void Draw() override;
  // 19, 19, 20, 21: passive, active, selected, arrows.
  const TPalette& GetPalette() const override;
  // Characters (insert or overwrite), Backspace, Del, Ins, Left/Right, Home/End,
  // Shift with the movement keys to select, Ctrl+Y to clear; mouse to place the
  // cursor and select.
  void HandleEvent(TEvent& ev) override;
  void SetState(std::uint16_t a_state, bool enable) override;
  void SelectAll(bool enable);

  // Record field: the text.
  std::size_t DataSize() const override { return 1; }
  void GetData(std::span<TDataField> record) override;
  void SetData(std::span<const TDataField> record) override;

  // The text; longer texts are cut to the maximum length. Selects all of it.
  void SetText(std::string_view text);
  const std::string& Text() const { return data; }
  bool CanScroll(int delta) const;
  int Length() const;

  // Editing state, positions counted from 0 into `data`.
  std::string data;  // CP437
  int max_len = 0;
  int cur_pos = 0;
  int first_pos = 0;  // first visible position
  int sel_start = 0;
  int sel_end = 0;

 protected:
  void DeleteSelection();
  // Keeps the cursor inside the visible columns 1 .. width - 2.
  void AdjustFirstPos();
  // The text position of a mouse point.
  int MousePos(const TEvent& ev) const;
};

}  // namespace kvn::tv

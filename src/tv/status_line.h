// TStatusLine: the bottom row with key items. Before any view sees a key, the
// application hands it to the status line: the key of an item whose command is
// enabled becomes that command event; the key of a disabled one passes on unchanged.
// Items without text are not drawn but still bind their key. A mouse click on an item
// posts its command when enabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

namespace kvn::tv {

struct TStatusItem {
  std::string text;  // CP437 with "~" markers; empty: not shown
  std::uint16_t key_code = 0;
  std::uint16_t command = 0;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusItem> items);

  void Draw() override;
  // 2, 3, 4, 5, 6, 7: normal, disabled, hot key, selected, selected disabled, selected
  // hot key.
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& ev) override;
  // The item drawn under column `x` of the line, or nullptr.
  const TStatusItem* ItemAt(int x) const;
  const std::vector<TStatusItem>& Items() const { return items_; }
  // A short notice (CP437) drawn in place of the items until an empty one brings them
  // back; their keys keep working meanwhile.
  void SetNotice(std::string text);
  const std::string& Notice() const { return notice_; }

 private:
  void DrawSelect(const TStatusItem* selected);

  std::vector<TStatusItem> items_;
  std::string notice_;
};

}  // namespace kvn::tv

// TMenuBar: the top row. It may carry a small menu of commands (drawn as "~" texts,
// Alt+hot key or a click posts the command); used without one it is an empty row that
// subclasses draw on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/view.h"

namespace kvn::tv {

struct TMenuItem {
  std::string text;  // CP437 with "~" markers
  std::uint16_t command = 0;
  std::uint16_t key_code = 0;  // extra key besides Alt+hot key; 0 for none
};

struct TMenu {
  std::vector<TMenuItem> items;
};

class TMenuBar : public TView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

  // Fills row 0 with blanks in colour 1 and draws the items.
  void Draw() override;
  // 2, 3, 4, 5, 6, 7: normal, disabled, hot key, selected, selected disabled, selected
  // hot key.
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& ev) override;

 protected:
  std::unique_ptr<TMenu> menu_;
};

}  // namespace kvn::tv

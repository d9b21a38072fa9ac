// BracketInputLine: the input line of the entry editor, drawn between square brackets
// with its scroll arrows one column further in. All editing is the framework's.
#pragma once

#include "tv/input_line.h"

namespace kvn {

class BracketInputLine : public tv::TInputLine {
 public:
  BracketInputLine(const tv::TRect& bounds, int max_len);

  void Draw() override;
  // 7, 2, 20, 8: normal, focused, selection, arrows.
  const tv::TPalette& GetPalette() const override;
};

}  // namespace kvn

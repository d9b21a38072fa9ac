/*
 * Draws a one-row field with the prompt and the typed text. SetText stores the text and the match
 * state and redraws at once; Draw picks the colour from that state and lets ShownText cut the text
 * to the row.
 */
#include "ui/search_field.h"

#include "tv/draw_buffer.h"

namespace kvn {

SearchFieldColors SearchFieldColorsOf(int group) {
  switch (group) {
    case 0:
      return {0x1E, 0x4F};
    case 1:
      return {0x3E, 0x4F};
    default:
      return {0x0E, 0x0C};
  }
}

SearchField::SearchField(const tv::TRect& bounds, SearchFieldColors colors)
    : tv::TView(bounds), colors_(colors) {}

void SearchField::SetText(std::string_view text, bool failed) {
  text_ = text;
  failed_ = failed;
  DrawView();
}

int SearchField::WidthFor(std::size_t text_length) {
  return static_cast<int>(kSearchPrompt.size() + text_length) + 2;
}

std::string SearchField::ShownText() const {
  // Two columns go to the blanks and seven to the prompt: a row of 20 leaves room for 11
  // characters, so a text of 15 loses its first 4.
  const std::size_t width = size.x > 2 ? static_cast<std::size_t>(size.x - 2) : 0;
  const std::size_t room = width > kSearchPrompt.size() ? width - kSearchPrompt.size() : 0;
  const std::string_view text(text_);
  return std::string(kSearchPrompt) +
         std::string(text.substr(text.size() > room ? text.size() - room : 0));
}

void SearchField::Draw() {
  std::uint8_t attr = failed_ ? colors_.error : colors_.normal;
  if (!ColorPaletteInUse()) {
    // Black-and-white and monochrome: the static text colour, reversed for no match.
    const std::uint8_t plain = MapColor(6);  // the dialog's static text
    // Swapping the two halves of the attribute swaps foreground and background: 0x07 becomes 0x70.
    attr = failed_ ? static_cast<std::uint8_t>((plain << 4) | (plain >> 4)) : plain;
  }
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', attr, size.x);
  b.MoveStr(1, ShownText(), attr);
  WriteLine(0, 0, size.x, 1, b);
}

}  // namespace kvn

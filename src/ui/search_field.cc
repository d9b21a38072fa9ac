/*
 * Draws the one-row find field. SetText stores the text and the failed flag and redraws; Draw
 * picks the colour and takes its characters from ShownText, which cuts a long text at its front so
 * that the newest characters stay in view. WidthFor must count the same characters as
 * NarrowSearchText.
 */
#include "ui/search_field.h"

#include <algorithm>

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

std::string NarrowSearchText(std::string_view text) {
  constexpr char kMore = 0x11;  // ◄
  std::string shown = " " + std::string(kSearchPrompt);
  if (text.size() > kNarrowSearchChars) {
    shown += kMore;
    text.remove_prefix(text.size() - kNarrowSearchChars);
  }
  return shown.append(text);
}

SearchField::SearchField(const tv::TRect& bounds, SearchFieldColors colors, bool narrow)
    : tv::TView(bounds), colors_(colors), narrow_(narrow) {}

void SearchField::SetText(std::string_view text, bool failed) {
  text_ = text;
  failed_ = failed;
  DrawView();
}

int SearchField::WidthFor(std::size_t text_length, bool narrow) {
  if (narrow) {
    const std::size_t more = text_length > kNarrowSearchChars ? 1 : 0;
    // Fifteen typed characters give 1 + 7 + 1 + 12 = 21 columns, the exact length of
    // NarrowSearchText's result.
    return static_cast<int>(1 + kSearchPrompt.size() + more +
                            std::min(text_length, kNarrowSearchChars));
  }
  return static_cast<int>(kSearchPrompt.size() + text_length) + 2;
}

std::string SearchField::ShownText() const {
  if (narrow_) return NarrowSearchText(text_);
  // A view of 20 columns has 18 between the blanks and 11 after the prompt; the comparisons keep a
  // tiny view from wrapping the unsigned subtraction.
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
    // Swaps the two colour nibbles, 0x07 becoming 0x70; the cast drops the bits shifted out of the
    // byte.
    attr = failed_ ? static_cast<std::uint8_t>((plain << 4) | (plain >> 4)) : plain;
  }
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', attr, size.x);
  b.MoveStr(narrow_ ? 0 : 1, ShownText(), attr);
  WriteLine(0, 0, size.x, 1, b);
}

}  // namespace kvn

// The find field of the selection screen: "Suche: " and the text typed so far, with a
// blank on either side like the labels on the boxes' top edges, over the bottom edge of
// the box of the list being searched. Over a list too narrow for that (the signatures)
// the field starts at the box's left corner, shows " Suche: " and the last
// kNarrowSearchChars typed characters, after "◄" when there are more, and reaches over
// the neighbouring frames as far as it needs. While no entry holds the
// text it shows in the error colour of the dialog's colour group. It never takes the
// focus: the list keeps its focus look and the dialog hands the keys to the search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace kvn {

struct SearchFieldColors {
  std::uint8_t normal;
  std::uint8_t error;
};

// By the dialog's colour group (Color 0 blue, 1 cyan, 2 black): yellow on the group's
// background, and white on red (light red on black for the black group) for no match.
SearchFieldColors SearchFieldColorsOf(int group);

inline constexpr std::string_view kSearchPrompt = "Suche: ";
inline constexpr std::size_t kNarrowSearchChars = 12;

// What the narrow field shows (CP437): " Suche: " and the end of `text`.
std::string NarrowSearchText(std::string_view text);

class SearchField : public tv::TView {
 public:
  SearchField(const tv::TRect& bounds, SearchFieldColors colors, bool narrow);

  void SetText(std::string_view text, bool failed);
  // The width that shows the prompt and a text of `text_length`: whole, or for the
  // narrow field its end.
  static int WidthFor(std::size_t text_length, bool narrow);
  // What the row shows: between its blanks the prompt and as much of the end of the
  // text as fits, or NarrowSearchText for the narrow field.
  std::string ShownText() const;

  void Draw() override;

 private:
  SearchFieldColors colors_;
  bool narrow_;
  std::string text_;
  bool failed_ = false;
};

}  // namespace kvn

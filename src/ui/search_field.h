// The find field of the selection screen: "Suche: " and the text typed so far, with a
// blank on either side like the labels on the boxes' top edges, over the bottom edge of
// the box of the list being searched. While no entry holds the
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

class SearchField : public tv::TView {
 public:
  SearchField(const tv::TRect& bounds, SearchFieldColors colors);

  void SetText(std::string_view text, bool failed);
  // The width that shows the prompt and a text of `text_length` whole.
  static int WidthFor(std::size_t text_length);
  // What the row shows between its blanks: the prompt and as much of the end of the
  // text as fits.
  std::string ShownText() const;

  void Draw() override;

 private:
  SearchFieldColors colors_;
  std::string text_;
  bool failed_ = false;
};

}  // namespace kvn

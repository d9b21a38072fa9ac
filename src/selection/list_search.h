// Finding an entry of a list by a part of its text: what the find field of the selection
// screen does with each key, kept apart from the views so that it runs (and is tested)
// on plain data. Texts are CP437.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvn {

// The search ignores case for a-z and for the umlauts: ä Ä (132, 142), ö Ö (148, 153),
// ü Ü (129, 154). Every other byte matches only itself.
char FoldSearchChar(char c);
std::string FoldSearchText(std::string_view text);

// The texts of entry `index` that the search looks at, into `out` (views that stay valid
// while the list is unchanged): a tagline or origin is one text, a signature block its
// shown name and its lines.
using EntryTexts = std::function<void(std::size_t index, std::vector<std::string_view>& out)>;

// A list folded once into one text, so that a search runs over it in one pass with
// memmem instead of entry by entry: the texts of each entry end in a line feed, which no
// entry and no search text holds, so no match reaches from one text into the next.
class FoldedEntries {
 public:
  FoldedEntries(std::size_t count, const EntryTexts& texts);

  std::size_t count() const { return starts_.size() - 1; }
  // The first or the last entry in [first, last) that holds the folded `needle`.
  std::optional<std::size_t> FirstIn(std::size_t first, std::size_t last,
                                     std::string_view needle) const;
  std::optional<std::size_t> LastIn(std::size_t first, std::size_t last,
                                    std::string_view needle) const;

 private:
  std::string text_;
  std::vector<std::size_t> starts_;  // entry i is text_[starts_[i], starts_[i + 1])
};

// One search over `entries` (which outlive it), begun with `start` focused. The text
// grows by typed characters and shrinks by Backspace; after either the focus is the first
// match from the start entry on, round to the top. The first match of every shorter text
// is kept, so Backspace costs no search, and a longer text goes on from the shorter
// one's first match, since no entry before it held the shorter text.
class ListSearch {
 public:
  ListSearch(const FoldedEntries& entries, std::size_t start);

  void Type(char c);
  void Backspace();
  // Down / Ctrl+N and Up / Ctrl+P: the next or previous match, wrapping round; the focus
  // stays when no other entry matches.
  void Next();
  void Previous();

  const std::string& Text() const { return text_; }
  std::size_t Start() const { return start_; }
  std::size_t Focused() const { return focused_; }
  // True while no entry holds the text; the focus then stays where it was.
  bool Failed() const { return steps_.back().failed; }

 private:
  struct Step {
    std::size_t first;  // the first match from the start entry on
    bool failed;        // no entry matches
  };

  const FoldedEntries& entries_;
  std::size_t start_;
  std::size_t focused_;
  std::string text_;
  std::string folded_;
  std::vector<Step> steps_;  // steps_[k]: the outcome for the first k characters
};

}  // namespace kvn

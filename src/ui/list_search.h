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

// A search text, folded once, tested against many entries.
class SearchPattern {
 public:
  explicit SearchPattern(std::string_view text);
  // True when `text` contains the pattern; the empty pattern is in every text.
  bool FoundIn(std::string_view text) const;

 private:
  std::string folded_;
  char first_lower_ = 0;  // the two bytes the first character may be in a text
  char first_upper_ = 0;
};

// Whether entry `index` of a list holds the pattern. For a signature block that is its
// shown name or one of its lines.
using EntryMatches = std::function<bool(std::size_t index, const SearchPattern&)>;

// The first entry that matches, from `from` on and wrapping round, `from` itself first
// when `include_from`, going backwards when `backwards`; nothing when none does.
std::optional<std::size_t> FindEntry(std::size_t count, std::size_t from, bool include_from,
                                     bool backwards, const SearchPattern& pattern,
                                     const EntryMatches& matches);

// One search over a list of `count` entries, begun with `start` focused. The text grows
// by typed characters and shrinks by Backspace; after either the focus is the first match
// from the start entry on. The first match of every shorter text is kept, so Backspace
// costs no search, and a longer text goes on from the shorter one's first match, since no
// entry before it held the shorter text.
class ListSearch {
 public:
  ListSearch(std::size_t count, std::size_t start);

  void Type(char c, const EntryMatches& matches);
  void Backspace();
  // Down / Ctrl+N and Up / Ctrl+P: the next or previous match, wrapping round; the focus
  // stays when no other entry matches.
  void Next(const EntryMatches& matches);
  void Previous(const EntryMatches& matches);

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
  void Move(bool backwards, const EntryMatches& matches);

  std::size_t count_;
  std::size_t start_;
  std::size_t focused_;
  std::string text_;
  std::vector<Step> steps_;  // steps_[k]: the outcome for the first k characters
};

}  // namespace kvn

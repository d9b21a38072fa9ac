/*
 * Finds entries containing a typed text, ignoring case, and keeps the history that lets each
 * Backspace undo one character. ListSearch never sees the entries: it works on indexes and asks
 * the EntryMatches callback whether one fits a SearchPattern. Its steps_ holds one result per
 * typed character plus one for the empty text, so text_ and steps_ must grow and shrink together.
 */
#include "ui/list_search.h"

#include <array>
#include <cstring>

#include "common/text.h"

namespace kvn {

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = FoldAZ(static_cast<std::uint8_t>(i));
  // The umlauts are CP437 codes, which the A to Z folding does not cover.
  t[0x84] = 0x8E;  // ä Ä
  t[0x94] = 0x99;  // ö Ö
  t[0x81] = 0x9A;  // ü Ü
  return t;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

// The other byte that folds like `upper`, or `upper` itself.
char LowerOf(char upper) {
  for (int i = 0; i < 256; ++i) {
    if (i != static_cast<unsigned char>(upper) && kFold[i] == static_cast<unsigned char>(upper)) {
      return static_cast<char>(i);
    }
  }
  return upper;
}

}  // namespace

char FoldSearchChar(char c) {
  return static_cast<char>(kFold[static_cast<unsigned char>(c)]);
}

SearchPattern::SearchPattern(std::string_view text) {
  folded_.reserve(text.size());
  for (char c : text) folded_.push_back(FoldSearchChar(c));
  if (!folded_.empty()) {
    // Both forms of the first character are kept so that FoundIn can reject most positions without
    // folding.
    first_upper_ = folded_[0];
    first_lower_ = LowerOf(first_upper_);
  }
}

bool SearchPattern::FoundIn(std::string_view text) const {
  const std::size_t n = folded_.size();
  // Must come first: for an empty pattern first_upper_ and first_lower_ are not set by the
  // constructor.
  if (n == 0) return true;
  if (n > text.size()) return false;
  const char* p = text.data();
  // The last position where the pattern still fits; the length check above keeps it from lying
  // before the start.
  const char* const last = p + (text.size() - n);
  for (; p <= last; ++p) {
    if (*p != first_upper_ && *p != first_lower_) continue;
    std::size_t k = 1;
    while (k < n && FoldSearchChar(p[k]) == folded_[k]) ++k;
    if (k == n) return true;
  }
  return false;
}

std::optional<std::size_t> FindEntry(std::size_t count, std::size_t from, bool include_from,
                                     bool backwards, const SearchPattern& pattern,
                                     const EntryMatches& matches) {
  if (count == 0) return std::nullopt;
  if (from >= count) from = 0;
  // Goes round the list at most once, and without include_from never tests the entry at from
  // itself. With count 5 and from 1, backwards visits 0, 4, 3, 2; adding count first keeps the
  // unsigned subtraction from wrapping.
  for (std::size_t k = include_from ? 0 : 1; k < count; ++k) {
    const std::size_t i = backwards ? (from + count - k) % count : (from + k) % count;
    if (matches(i, pattern)) return i;
  }
  return std::nullopt;
}

ListSearch::ListSearch(std::size_t count, std::size_t start)
    : count_(count), start_(start < count ? start : 0), focused_(start_) {
  // The step for the empty text, which Backspace never removes.
  steps_.push_back({start_, false});
}

void ListSearch::Type(char c, const EntryMatches& matches) {
  text_.push_back(c);
  const Step before = steps_.back();
  // A longer text cannot match where the shorter one failed. The failed step still gets pushed, so
  // that Backspace has one to remove.
  if (before.failed || count_ == 0) {
    steps_.push_back({before.first, true});
    return;
  }
  // Between the start entry and the first match of the shorter text no entry holds that
  // text, so none holds this one: the search goes on from that match up to the start.
  const SearchPattern pattern(text_);
  // The number of entries from the earlier match round to the start. With 10 entries, start 7 and
  // match 2, that is 10 - 5 = 5: entries 2 to 6. If the match is the start itself, all 10 are
  // tested.
  const std::size_t rest = count_ - (before.first + count_ - start_) % count_;
  std::optional<std::size_t> found;
  for (std::size_t k = 0; k < rest && !found; ++k) {
    const std::size_t i = (before.first + k) % count_;
    if (matches(i, pattern)) found = i;
  }
  steps_.push_back(found ? Step{*found, false} : Step{before.first, true});
  // Without a match the focus stays where it was.
  if (found) focused_ = *found;
}

void ListSearch::Backspace() {
  if (text_.empty()) return;
  text_.pop_back();
  steps_.pop_back();
  // Returns to the first match of the shorter text, even if Next or Previous had moved on from it;
  // with no text left, that is the start entry.
  if (!steps_.back().failed) focused_ = steps_.back().first;
}

void ListSearch::Next(const EntryMatches& matches) {
  Move(false, matches);
}

void ListSearch::Previous(const EntryMatches& matches) {
  Move(true, matches);
}

void ListSearch::Move(bool backwards, const EntryMatches& matches) {
  if (Failed()) return;
  const std::optional<std::size_t> found =
      FindEntry(count_, focused_, false, backwards, SearchPattern(text_), matches);
  // Only the focus moves, not the step, so further typing searches from the first match again. If
  // no other entry matches, the focus stays.
  if (found) focused_ = *found;
}

}  // namespace kvn

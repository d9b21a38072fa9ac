#include "selection/list_search.h"

#include <string.h>  // memmem

#include <algorithm>
#include <array>
#include <cstring>

#include "common/text.h"

namespace kvn {

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = FoldAZ(static_cast<std::uint8_t>(i));
  t[0x84] = 0x8E;  // ä Ä
  t[0x94] = 0x99;  // ö Ö
  t[0x81] = 0x9A;  // ü Ü
  return t;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

}  // namespace

char FoldSearchChar(char c) {
  return static_cast<char>(kFold[static_cast<unsigned char>(c)]);
}

std::string FoldSearchText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldSearchChar(c);
  return out;
}

FoldedEntries::FoldedEntries(std::size_t count, const EntryTexts& texts) {
  // Two passes over the texts: the size first, so that the text is allocated once.
  std::vector<std::string_view> parts;
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    parts.clear();
    texts(i, parts);
    for (std::string_view part : parts) total += part.size() + 1;
  }
  text_.resize(total);
  starts_.reserve(count + 1);
  char* out = text_.data();
  for (std::size_t i = 0; i < count; ++i) {
    starts_.push_back(static_cast<std::size_t>(out - text_.data()));
    parts.clear();
    texts(i, parts);
    for (std::string_view part : parts) {
      if (!part.empty()) std::memcpy(out, part.data(), part.size());
      out += part.size();
      *out++ = '\n';
    }
  }
  starts_.push_back(text_.size());
  for (char& c : text_) c = FoldSearchChar(c);
}

std::optional<std::size_t> FoldedEntries::FirstIn(std::size_t first, std::size_t last,
                                                  std::string_view needle) const {
  last = std::min(last, count());
  if (first >= last) return std::nullopt;
  if (needle.empty()) return first;
  const char* from = text_.data() + starts_[first];
  const void* hit = memmem(from, starts_[last] - starts_[first], needle.data(), needle.size());
  if (hit == nullptr) return std::nullopt;
  const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
  // The entry whose part of the text holds the hit.
  return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) -
                                  starts_.begin()) -
         1;
}

std::optional<std::size_t> FoldedEntries::LastIn(std::size_t first, std::size_t last,
                                                 std::string_view needle) const {
  // memmem only goes forwards: block by block from the end, the last hit of the first
  // block that has one.
  constexpr std::size_t kBlock = 1024;
  last = std::min(last, count());
  for (std::size_t end = last; end > first;) {
    const std::size_t begin = end - std::min(kBlock, end - first);
    std::optional<std::size_t> found;
    for (std::optional<std::size_t> hit = FirstIn(begin, end, needle); hit;
         hit = FirstIn(*hit + 1, end, needle)) {
      found = hit;
    }
    if (found) return found;
    end = begin;
  }
  return std::nullopt;
}

ListSearch::ListSearch(const FoldedEntries& entries, std::size_t start)
    : entries_(entries), start_(start < entries.count() ? start : 0), focused_(start_) {
  steps_.push_back({start_, false});
}

void ListSearch::Type(char c) {
  text_.push_back(c);
  folded_.push_back(FoldSearchChar(c));
  const Step before = steps_.back();
  if (before.failed || entries_.count() == 0) {
    steps_.push_back({before.first, true});
    return;
  }
  // Between the start entry and the first match of the shorter text no entry holds that
  // text, so none holds this one: the search goes on from that match up to the start.
  std::optional<std::size_t> found;
  if (before.first >= start_) {
    found = entries_.FirstIn(before.first, entries_.count(), folded_);
    if (!found) found = entries_.FirstIn(0, start_, folded_);
  } else {
    found = entries_.FirstIn(before.first, start_, folded_);
  }
  steps_.push_back(found ? Step{*found, false} : Step{before.first, true});
  if (found) focused_ = *found;
}

void ListSearch::Backspace() {
  if (text_.empty()) return;
  text_.pop_back();
  folded_.pop_back();
  steps_.pop_back();
  if (!steps_.back().failed) focused_ = steps_.back().first;
}

void ListSearch::Next() {
  if (Failed()) return;
  std::optional<std::size_t> found = entries_.FirstIn(focused_ + 1, entries_.count(), folded_);
  if (!found) found = entries_.FirstIn(0, focused_, folded_);
  if (found) focused_ = *found;
}

void ListSearch::Previous() {
  if (Failed()) return;
  std::optional<std::size_t> found = entries_.LastIn(0, focused_, folded_);
  if (!found) found = entries_.LastIn(focused_ + 1, entries_.count(), folded_);
  if (found) focused_ = *found;
}

}  // namespace kvn

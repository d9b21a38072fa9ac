#include "tearline/tearline_choice.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/line_list.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "resources/pick_history.h"
#include "tearline/moment.h"

namespace kvn {

std::string_view MakeVersionLabel() {
  return kVersionLabel;
}

std::string DefaultTearline() {
  return "--- Signed by Kelvane " + std::string(MakeVersionLabel());
}

std::vector<std::string> ReadTearlineEntries(std::string_view file_text) {
  return SortedUniqueLines(file_text, kTearlineFileWidth);
}

std::vector<std::string> TearlinesOfEntries(std::vector<std::string> entries) {
  constexpr std::string_view kDashes = "--- ";
  // In place: no second string per entry for the cut.
  for (std::string& entry : entries) {
    if (entry.size() > kTearlineWidth - kDashes.size())
      entry.resize(kTearlineWidth - kDashes.size());
    entry.insert(0, kDashes);
  }
  return entries;
}

std::vector<std::string> TearlinesOfText(std::string_view file_text) {
  return TearlinesOfEntries(ReadTearlineEntries(file_text));
}

// r in 64 bits, whatever n.
std::size_t PickTearlineIndex(std::size_t n, Random& random) {
  return static_cast<std::size_t>(random.PickBelow(200 * std::uint64_t{n} - 1) / 200);
}

namespace {

// NoRepeat over the sorted `tearlines`: the tearlines of `recent` are left out while
// others remain. Equal texts lie side by side, so each recent text is one range.
std::size_t PickLeavingOut(const std::vector<std::string>& tearlines,
                           const std::vector<std::string>& recent, Random& random) {
  std::vector<std::pair<std::size_t, std::size_t>> out;  // [first, last) of recent texts
  for (const std::string& text : recent) {
    const auto range = std::equal_range(tearlines.begin(), tearlines.end(), text);
    const std::pair<std::size_t, std::size_t> found(range.first - tearlines.begin(),
                                                    range.second - tearlines.begin());
    // A text used twice counts by its newest use.
    if (found.first != found.second && std::find(out.begin(), out.end(), found) == out.end())
      out.push_back(found);
  }
  std::vector<std::pair<std::size_t, std::size_t>> sorted = out;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::size_t left_out = 0;
  for (const auto& [first, last] : sorted) left_out += last - first;
  if (left_out < tearlines.size()) {
    std::size_t i = static_cast<std::size_t>(random.PickBelow(tearlines.size() - left_out));
    for (const auto& [first, last] : sorted) {
      if (i < first) break;
      i += last - first;
    }
    return i;
  }
  // Every tearline was used lately: the least lately used one, which `out` has last.
  const auto [first, last] = out.back();
  return last - first > 1 ? first + static_cast<std::size_t>(random.PickBelow(last - first))
                          : first;
}

}  // namespace

TearlineChooser::TearlineChooser(std::string path, const Clock& clock, Random& random,
                                 Charset charset)
    : path_(std::move(path)), clock_(clock), random_(random), charset_(charset) {}

const std::vector<std::string>& TearlineChooser::Tearlines() {
  const DateTime now_time = clock_.Now();
  if (looked_at_ && SameMoment(*looked_at_, now_time)) return tearlines_;
  looked_at_ = now_time;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    read_from_.reset();
    tearlines_.clear();
    return tearlines_;
  }
  if (read_from_ && SameVersion(*read_from_, st)) return tearlines_;
  // An unreadable file counts as missing; reading is silent.
  ReadResult file = ReadWholeFile(path_);
  if (file.status.ok()) {
    tearlines_ = TearlinesOfText(DecodeText(std::move(file.data), charset_).text);
    read_from_ = st;
  } else {
    tearlines_.clear();
    read_from_.reset();
  }
  return tearlines_;
}

const std::string& TearlineChooser::ChooseTearline() {
  const std::vector<std::string>& tearlines = Tearlines();
  if (tearlines.empty()) {
    current_ = DefaultTearline();
    return current_;
  }
  if (!seeded_) {
    random_.Seed(SeedFromTime(clock_.Now()));
    seeded_ = true;
  }
  // The entries were formatted when the file was read.
  if (no_repeat_ == 0) {
    current_ = tearlines[PickTearlineIndex(tearlines.size(), random_)];
    return current_;
  }
  current_ = tearlines[PickLeavingOut(tearlines, recent_, random_)];
  RecordPick(recent_, current_, no_repeat_);
  return current_;
}

void TearlineChooser::LeaveOutRecent(std::size_t n, std::vector<std::string> recent) {
  no_repeat_ = n;
  recent_ = std::move(recent);
  if (recent_.size() > n) recent_.resize(n);
}

}  // namespace kvn

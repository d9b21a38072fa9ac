// KELVAN.HIS: what the last random-pick lists chose, so that NoRepeat can leave it out.
// Per list (signatures, taglines, origins, tearlines) the chosen texts, newest first, at
// most NoRepeat each; kept by text, so that edits, sorting and reordering of the files
// keep it right. The file is CP437 with CR LF:
//
//   [KELVAN.HIS]
//   Signatur=<the block as the signature list shows it>
//   Tagline=<tagline>
//   Origin=<origin>
//   Tearline=<tearline as stamped>
//
// Within a list the lines run from the newest to the oldest. A file that is missing or
// that holds anything else counts as empty; nobody is told.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos_error.h"

namespace kvn {

inline constexpr std::string_view kHistoryFileName = "KELVAN.HIS";
// Held while a run reads and replaces KELVAN.HIS (platform/lock_file.h).
inline constexpr std::string_view kHistoryLockName = "KELVAN.LCK";
// How long a run waits for another one's update of the history.
inline constexpr std::chrono::milliseconds kHistoryLockPatience{3000};

enum class HistoryList : std::size_t { kSignatures, kTaglines, kOrigins, kTearlines };

struct PickHistory {
  std::array<std::vector<std::string>, 4> lists{};  // each newest first

  std::vector<std::string>& operator[](HistoryList l) { return lists[static_cast<std::size_t>(l)]; }
  const std::vector<std::string>& operator[](HistoryList l) const {
    return lists[static_cast<std::size_t>(l)];
  }
  friend bool operator==(const PickHistory&, const PickHistory&) = default;
};

// Puts `text` in front of `history`, which then keeps its `cap` newest texts.
void RecordPick(std::vector<std::string>& history, std::string text, std::size_t cap);

// The history of a file's text, every list cut to its `cap` newest texts; empty when the
// text is not such a file.
PickHistory ParsePickHistory(std::string_view text, std::size_t cap);
// The file's text for `history`.
std::string PickHistoryText(const PickHistory& history);

// KELVAN.HIS of the program directory (found case-blind). Silent.
PickHistory LoadPickHistory(const std::string& program_dir, std::size_t cap);
// Replaces KELVAN.HIS atomically; the old file stays on failure.
IoStatus SavePickHistory(const std::string& program_dir, const PickHistory& history);
// Reads KELVAN.HIS, lets `change` alter it and replaces the file, all under the lock file
// KELVAN.LCK beside it, so that a selection screen and a tearline run that finish
// together both keep their picks. When the lock cannot be had within
// kHistoryLockPatience, the history is left as it is. Silent.
void UpdatePickHistory(const std::string& program_dir, std::size_t cap,
                       const std::function<void(PickHistory&)>& change);

// How recently each text was chosen: 0 for the newest of a history.
class RecentTexts {
 public:
  explicit RecentTexts(const std::vector<std::string>& newest_first);
  std::optional<std::size_t> RankOf(std::string_view text) const;
  bool empty() const { return rank_.empty(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> rank_;
};

}  // namespace kvn

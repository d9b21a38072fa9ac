/*
 * Keeps the texts of past random picks in a small text file and ranks them by age.
 * UpdatePickHistory runs the whole cycle: it takes the lock, loads and parses the file, lets the
 * caller change the lists and writes them back as text. Newest first is the order throughout, in
 * memory, in the file and in RecentTexts, where the position becomes the rank.
 */
#include "resources/pick_history.h"

#include "platform/files.h"
#include "platform/lock_file.h"

namespace kvn {

namespace {

constexpr std::string_view kHeader = "[KELVAN.HIS]";
// Indexed like PickHistory::lists, so the order must stay that of HistoryList.
constexpr std::array<std::string_view, 4> kKeys = {"Signatur", "Tagline", "Origin", "Tearline"};

// The line without its end; `rest` moves past it.
std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    // CR LF counts as one end, just like a lone CR or LF; taking the CR alone would leave an extra
    // blank line.
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

}  // namespace

void RecordPick(std::vector<std::string>& history, std::string text, std::size_t cap) {
  history.insert(history.begin(), std::move(text));
  if (history.size() > cap) history.resize(cap);
}

PickHistory ParsePickHistory(std::string_view text, std::size_t cap) {
  PickHistory history;
  if (NextLine(text) != kHeader) return {};
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    if (line.empty()) continue;
    // The first '=' splits the line, so "Tagline=a=b" gives the text "a=b".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    std::size_t list = 0;
    while (list < kKeys.size() && kKeys[list] != line.substr(0, eq)) ++list;
    if (list == kKeys.size()) return {};
    // The newest come first, so what is dropped beyond `cap` is the oldest; a dropped line still
    // needs a known key.
    if (history.lists[list].size() < cap) history.lists[list].emplace_back(line.substr(eq + 1));
  }
  return history;
}

std::string PickHistoryText(const PickHistory& history) {
  std::string text(kHeader);
  text += "\r\n";
  for (std::size_t list = 0; list < kKeys.size(); ++list) {
    for (const std::string& entry : history.lists[list]) {
      text += kKeys[list];
      text += '=';
      text += entry;
      text += "\r\n";
    }
  }
  return text;
}

PickHistory LoadPickHistory(const std::string& program_dir, std::size_t cap) {
  const ReadResult file = ReadWholeFile(ResolveNoCase(program_dir, kHistoryFileName));
  if (!file.status.ok()) return {};
  return ParsePickHistory(file.data, cap);
}

IoStatus SavePickHistory(const std::string& program_dir, const PickHistory& history) {
  return WriteFileAtomically(ResolveNoCase(program_dir, kHistoryFileName),
                             PickHistoryText(history));
}

void UpdatePickHistory(const std::string& program_dir, std::size_t cap,
                       const std::function<void(PickHistory&)>& change) {
  LockFile lock;
  if (!lock.Acquire(ResolveNoCase(program_dir, kHistoryLockName), kHistoryLockPatience)) return;
  PickHistory history = LoadPickHistory(program_dir, cap);
  change(history);
  (void)SavePickHistory(program_dir, history);
}

RecentTexts::RecentTexts(const std::vector<std::string>& newest_first) {
  // A text listed twice keeps its newest rank, as try_emplace leaves an existing key alone: a, b,
  // a gives a rank 0 and b rank 1.
  for (std::size_t i = 0; i < newest_first.size(); ++i) rank_.try_emplace(newest_first[i], i);
}

std::optional<std::size_t> RecentTexts::RankOf(std::string_view text) const {
  const auto it = rank_.find(text);
  if (it == rank_.end()) return std::nullopt;
  return it->second;
}

}  // namespace kvn

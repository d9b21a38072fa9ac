#include "tearline/tearline_choice.h"

#include <sys/stat.h>

#include "common/line_list.h"
#include "common/text.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/files.h"

namespace kvn {

std::string_view MakeVersionLabel() {
  return kVersionLabel;
}

std::string DefaultTearline() {
  return "--- Signed by Kelvane " + std::string(MakeVersionLabel());
}

std::vector<std::string> ReadTearlineEntries(std::string_view file_text) {
  return SortedUnique(SplitTextLines(file_text, kTearlineFileWidth));
}

std::string PickTearline(const std::vector<std::string>& entries, Random& random) {
  if (entries.empty()) return DefaultTearline();
  const std::uint64_t n = entries.size();
  const std::uint64_t r = random.PickBelow(200 * n - 1);
  return CutToWidth("--- " + entries[static_cast<std::size_t>(r / 200)], kTearlineWidth);
}

TearlineChooser::TearlineChooser(std::string path, const Clock& clock, Random& random)
    : path_(std::move(path)), watch_(path_), clock_(clock), random_(random) {}

const std::vector<std::string>& TearlineChooser::Entries() {
  if (!watch_.MaybeChanged()) return entries_;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    read_from_.reset();
    entries_.clear();
    return entries_;
  }
  const FileIdentity now{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  const bool same = read_from_ && read_from_->device == now.device &&
                    read_from_->inode == now.inode && read_from_->size == now.size &&
                    read_from_->modified.tv_sec == now.modified.tv_sec &&
                    read_from_->modified.tv_nsec == now.modified.tv_nsec;
  if (same) return entries_;
  // An unreadable file counts as missing; reading is silent.
  const ReadResult file = ReadWholeFile(path_);
  if (file.status.ok()) {
    entries_ = ReadTearlineEntries(file.data);
    read_from_ = now;
  } else {
    entries_.clear();
    read_from_.reset();
  }
  return entries_;
}

std::string TearlineChooser::ChooseTearline() {
  const std::vector<std::string>& entries = Entries();
  if (!entries.empty() && !seeded_) {
    random_.Seed(SeedFromTime(clock_.Now()));
    seeded_ = true;
  }
  return PickTearline(entries, random_);
}

}  // namespace kvn

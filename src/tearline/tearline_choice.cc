#include "tearline/tearline_choice.h"

#include <sys/stat.h>

#include "common/line_list.h"
#include "common/text.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/files.h"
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

std::vector<std::string> TearlinesOfText(std::string_view file_text) {
  std::vector<std::string> tearlines = ReadTearlineEntries(file_text);
  for (std::string& entry : tearlines) entry = CutToWidth("--- " + entry, kTearlineWidth);
  return tearlines;
}

// r in 64 bits, whatever n.
std::size_t PickTearlineIndex(std::size_t n, Random& random) {
  return static_cast<std::size_t>(random.PickBelow(200 * std::uint64_t{n} - 1) / 200);
}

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
  const FileIdentity now{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  const bool same = read_from_ && read_from_->device == now.device &&
                    read_from_->inode == now.inode && read_from_->size == now.size &&
                    read_from_->modified.tv_sec == now.modified.tv_sec &&
                    read_from_->modified.tv_nsec == now.modified.tv_nsec;
  if (same) return tearlines_;
  // An unreadable file counts as missing; reading is silent.
  ReadResult file = ReadWholeFile(path_);
  if (file.status.ok()) {
    tearlines_ = TearlinesOfText(DecodeText(std::move(file.data), charset_).text);
    read_from_ = now;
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
  current_ = tearlines[PickTearlineIndex(tearlines.size(), random_)];
  return current_;
}

}  // namespace kvn

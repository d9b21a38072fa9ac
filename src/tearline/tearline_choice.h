// The version label and the tearline picked for each stamped mail.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "tearline/file_watch.h"

namespace kvn {

inline constexpr std::size_t kTearlineWidth = 50;
inline constexpr std::size_t kTearlineFileWidth = 255;

// The label of the banner, the MAILER token and the default tearline.
std::string_view MakeVersionLabel();

// "--- Signed by Kelvane 1.52 Pro": for a missing or empty tearline file.
std::string DefaultTearline();

// The entries of a tearline file: every line (an empty one too) cut at 255 characters,
// each distinct text once, in ascending byte order.
std::vector<std::string> ReadTearlineEntries(std::string_view file_text);

// The tearline for `entries` (sorted, distinct): r = random(200·n − 1), entry r div 200,
// "--- " in front, cut at 50. The last entry thus has 199 draws, every other one 200.
// The default tearline when there is no entry; then nothing is drawn.
std::string PickTearline(const std::vector<std::string>& entries, Random& random);

// ChooseTearline of one run over the tearline file at `path`. The file is read again only
// when its inode, size or modification time changed, so the picks are those of a fresh read
// for every mail; and those are looked at again only when a watch says the file may have
// changed. The generator is seeded from the time of day once, before the first draw;
// every later pick of the run draws from that one sequence.
class TearlineChooser {
 public:
  TearlineChooser(std::string path, const Clock& clock, Random& random);

  std::string ChooseTearline();

 private:
  struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    std::timespec modified;
  };

  const std::vector<std::string>& Entries();

  std::string path_;
  FileWatch watch_;  // spares the look at the file while nothing happened to it
  const Clock& clock_;
  Random& random_;
  bool seeded_ = false;
  std::optional<FileIdentity> read_from_;
  std::vector<std::string> entries_;
};

}  // namespace kvn

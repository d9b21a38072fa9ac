// The version label and the tearline picked for each stamped mail.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
#include "platform/clock.h"
#include "platform/random.h"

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

// "--- " and each of the entries, cut at 50, in their order.
std::vector<std::string> TearlinesOfEntries(std::vector<std::string> entries);

// TearlinesOfEntries of the entries of a tearline file's text.
std::vector<std::string> TearlinesOfText(std::string_view file_text);

// The pick among n > 0 tearlines: entry r div 200 with r = random(200·n − 1), so the last
// entry has 199 draws and every other one 200.
std::size_t PickTearlineIndex(std::size_t n, Random& random);

// ChooseTearline of one run over the tearline file at `path`. The file is read again only
// when its inode, size or modification time changed, and looked at again only when the clock
// has moved on (it counts hundredths of a second): every pick is the one a fresh read at the
// start of the clock's current hundredth gives, and a run over many mails does not spend its
// time on the file. The generator is seeded from the time of day once, before the first
// draw; every later pick of the run draws from that one sequence.
class TearlineChooser {
 public:
  // The file is read in CP437 or UTF-8 as `charset` says (cp437 text either way).
  TearlineChooser(std::string path, const Clock& clock, Random& random,
                  Charset charset = Charset::kAuto);

  // The current tearline, valid until the next pick: entry r div 200 of the n entries with
  // r = random(200·n − 1), "--- " in front, cut at 50; so the last entry has 199 draws and
  // every other one 200. The default tearline when there is no entry; then nothing is drawn.
  const std::string& ChooseTearline();

  // NoRepeat: from now on every pick leaves out the last `n` tearlines used, `recent`
  // (newest first) to begin with, as long as another tearline remains, else it takes the
  // least lately used one; uniform among the rest with one draw. 0: the picks above.
  void LeaveOutRecent(std::size_t n, std::vector<std::string> recent);
  // The last n tearlines used, newest first, for the history.
  const std::vector<std::string>& Recent() const { return recent_; }

 private:
  // TearlinesOfText of the file as it is now.
  const std::vector<std::string>& Tearlines();

  std::string path_;
  const Clock& clock_;
  Random& random_;
  Charset charset_;
  bool seeded_ = false;
  std::optional<DateTime> looked_at_;     // when the file was last looked at
  std::optional<struct stat> read_from_;  // the file's status when it was last read
  std::vector<std::string> tearlines_;
  std::string current_;
  std::size_t no_repeat_ = 0;
  std::vector<std::string> recent_;
};

}  // namespace kvn

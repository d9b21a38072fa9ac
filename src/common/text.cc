/*
 * Case-blind search and replacement over bytes, built on FoldAZ, which maps byte to byte, so an
 * index found holds in the unfolded text.
 */
#include "common/text.h"

#include <cstring>

namespace kvn {

std::string UpperAZ(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldAZ(c);
  return out;
}

std::string CutToWidth(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, width));
}

std::size_t FindNoCase(std::string_view needle, std::string_view text) {
  constexpr std::size_t kAbsent = std::string_view::npos;
  if (needle.empty() || needle.size() > text.size()) return kAbsent;
  const std::size_t last = text.size() - needle.size();
  const char first = FoldAZ(needle[0]);
  const bool letter = first >= 'A' && first <= 'Z';
  for (std::size_t i = 0; i <= last; ++i) {
    if (!letter) {
      // A non-letter matches only itself: jump to its next occurrence.
      const void* p = std::memchr(text.data() + i, first, last - i + 1);
      if (p == nullptr) return kAbsent;
      // Seeking "$A" in "x$b$a", i goes to 1 and fails on b, then the next search from 2 lands on
      // 3, the last possible start.
      i = static_cast<std::size_t>(static_cast<const char*>(p) - text.data());
    }
    std::size_t k = 0;
    while (k < needle.size() && FoldAZ(text[i + k]) == FoldAZ(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return kAbsent;
}

bool ReplaceFirstNoCase(std::string& line, std::string_view macro, std::string_view replacement) {
  const std::size_t pos = FindNoCase(macro, line);
  if (pos == std::string_view::npos) return false;
  // The replacement is not searched again here, but a caller looping until false would never
  // finish if it contained the macro.
  line.replace(pos, macro.size(), replacement);
  return true;
}

}  // namespace kvn

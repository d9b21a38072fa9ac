/*
 * Asks stat for the file behind the name and lstat for the name itself, since only the latter can
 * tell that it is a link.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace kvn {

std::optional<NamedFile> IdentifyFile(const std::string& path) {
  struct stat st {};
  struct stat lst {};
  if (stat(path.c_str(), &st) != 0 || lstat(path.c_str(), &lst) != 0) return std::nullopt;
  NamedFile named;
  named.identity.device = static_cast<std::uint64_t>(st.st_dev);
  named.identity.inode = static_cast<std::uint64_t>(st.st_ino);
  named.is_link = S_ISLNK(lst.st_mode);
  return named;
}

}  // namespace kvn

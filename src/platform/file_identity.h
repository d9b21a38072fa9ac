// Which file a path names (device and inode, behind any symbolic links), so that a run
// that takes many names meets each file once however many names lead to it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace kvn {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

struct NamedFile {
  FileIdentity identity;
  bool is_link = false;  // the name itself is a symbolic link
};

// The file `path` names; nothing when it names none (a dangling link, a missing file).
std::optional<NamedFile> IdentifyFile(const std::string& path);

}  // namespace kvn

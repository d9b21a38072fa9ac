/*
 * Finds and reads files by POSIX path, with DOS-style name lookup on top. ListRegularFiles
 * supplies sorted names, and ResolveNoCase and FindFirstMatch take the first that fits, so their
 * choice does not hang on the order in which the system lists a folder. ReadWholeFile stands
 * apart: it goes through OpenRegularFile and loads the content into memory.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/text.h"
#include "platform/file_io.h"

namespace kvn {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
  return true;
}

// The status is dropped here: a folder that cannot be opened looks like an empty one, so
// ResolveNoCase falls back to the exact name and FindFirstMatch finds nothing.
std::vector<std::string> SortedFileNames(std::string_view dir) {
  return ListRegularFiles(dir).names;
}

}  // namespace

DirListing ListRegularFiles(std::string_view dir) {
  DirListing listing;
  const std::string dir_path = dir.empty() ? std::string(".") : std::string(dir);
  DIR* d = opendir(dir_path.c_str());
  if (d == nullptr) {
    listing.status = IoStatus::FromErrno(errno, IoDirection::kRead, kOpOpen, dir_path);
    return listing;
  }
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows links, so a link to a regular file is listed; one that leads nowhere is left
    // out.
    if (stat(JoinPath(dir, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      listing.names.push_back(std::move(name));
  }
  closedir(d);
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool DirExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

std::string DirectoryPart(std::string_view path) {
  // "a/b.txt" gives "a/", and "/x" gives "/".
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ResolveNoCase(std::string_view dir, std::string_view name) {
  std::string exact = JoinPath(dir, name);
  if (FileExists(exact)) return exact;
  for (const auto& candidate : SortedFileNames(dir))
    if (EqualNoCase(candidate, name)) return JoinPath(dir, candidate);
  return exact;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldAZ(pattern[p]) == FoldAZ(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star stands for nothing at first. Only the latest star is kept to return to.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // After a mismatch the star takes in one more character and the rest is tried again: with
      // "*.TXT" and "a.b.txt" the "." at 1 fails at "b", then the "." at 3 leads to the end.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<std::string> FindFirstMatch(std::string_view dir, std::string_view pattern) {
  for (const auto& name : SortedFileNames(dir))
    if (WildcardMatch(pattern, name)) return JoinPath(dir, name);
  return std::nullopt;
}

ReadResult ReadWholeFile(const std::string& path) {
  ReadResult result;
  RegularFile file = OpenRegularFile(path);
  if (!file) {
    // A directory opens, but its reading fails; anything else fails on opening.
    result.status = IoStatus::FromErrno(file.error, IoDirection::kRead,
                                        file.error == EISDIR ? kOpRead : kOpOpen, path);
    return result;
  }
  // Straight into the result, the size the file has now in one read; one byte more tells
  // the end from a file that grew meanwhile, which then reads on.
  std::string& data = result.data;
  // A file of 5 bytes gets room for 6: once 5 are in, the next read still has room for one and
  // returns 0 at the end.
  data.resize(static_cast<std::size_t>(file.st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    // A full buffer must grow first: a read of 0 bytes would return 0 and pass for the end.
    if (have == data.size()) data.resize(have + (1 << 16));
    const ssize_t n = ::read(file.fd.get(), data.data() + have, data.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = IoStatus::FromErrno(errno, IoDirection::kRead, kOpRead, path);
      break;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  data.resize(have);
  return result;
}

}  // namespace kvn

#include "platform/link_rule.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace kvn {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

}  // namespace

LinkChainEnd FollowTrustedLinks(const std::string& path) {
  LinkChainEnd end;
  end.path = path;
  std::vector<uid_t> owners;
  const uid_t me = ::geteuid();
  for (int hop = 0;; ++hop) {
    if (::lstat(end.path.c_str(), &end.st) != 0) {
      end.error = errno;
      end.dangling = end.through_link && errno == ENOENT;
      // Nothing to compare with at the end: only the user's own and root's links count.
      if (end.dangling)
        for (const uid_t owner : owners)
          if (owner != me && owner != 0) end.error = EACCES;
      return end;
    }
    if (!S_ISLNK(end.st.st_mode)) break;
    if (hop == kMaxLinks) {
      end.error = ELOOP;
      return end;
    }
    owners.push_back(end.st.st_uid);
    std::string target(static_cast<std::size_t>(end.st.st_size) + 1, '\0');
    const ssize_t n = ::readlink(end.path.c_str(), target.data(), target.size());
    // A link that changed its length since the lstat is being rewritten: not followed.
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
      end.error = n < 0 ? errno : EACCES;
      return end;
    }
    target.resize(static_cast<std::size_t>(n));
    if (target.empty() || target.front() != '/') {
      const auto slash = end.path.rfind('/');
      if (slash != std::string::npos) target.insert(0, end.path, 0, slash + 1);
    }
    end.path = std::move(target);
    end.through_link = true;
  }
  for (const uid_t owner : owners)
    if (owner != me && owner != 0 && owner != end.st.st_uid) {
      end.error = EACCES;
      return end;
    }
  return end;
}

}  // namespace kvn

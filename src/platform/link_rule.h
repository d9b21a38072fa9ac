// Which symbolic links the program follows. In a folder that other users may write, a
// link that one of them plants at the name of a program file must not send a read, a
// replacement or an append to a file of the person who runs the program.
//
// The links among the folders of a path are followed as the system follows them
// (/home -> /data/home, a program directory that is a link). At the last step of the path
// every link of the chain (a link to a link is checked at each step) is followed only when
// its owner is the running user, root, or the owner of the file the chain finally names.
#pragma once

#include <sys/stat.h>

#include <string>

namespace kvn {

struct LinkChainEnd {
  // 0, or the errno that ends the walk: EACCES for a link that is not followed, ELOOP for
  // too many, ENOENT for a name (or the end of a chain) where nothing is.
  int error = 0;
  // The last name of the chain, which is no link: `path` itself when that is no link.
  std::string path;
  struct stat st {};          // of `path`, when error is 0
  bool through_link = false;  // the path's own name is a link
  // A chain that ends where nothing is; error is ENOENT, or EACCES when one of its links
  // is neither the user's nor root's.
  bool dangling = false;
};

// Walks the links at the last step of `path` by the rule above.
LinkChainEnd FollowTrustedLinks(const std::string& path);

}  // namespace kvn

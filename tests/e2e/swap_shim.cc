// Preloaded into a real program by the tests of swapped names: the first time the program
// cuts a file to its length (the work file's last step before the poll buffer is
// replaced), the name KVN_SWAP_FROM is renamed to KVN_SWAP_TO, as another user would do
// it in that moment. No timing, no chance: the swap lies between the read and the rename.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

namespace {

bool swapped = false;

void SwapOnce() {
  if (swapped) return;
  swapped = true;
  const char* from = getenv("KVN_SWAP_FROM");
  const char* to = getenv("KVN_SWAP_TO");
  if (from != nullptr && to != nullptr && rename(from, to) != 0) perror("swap_shim");
}

}  // namespace

extern "C" int ftruncate(int fd, off_t length) {
  SwapOnce();
  using Real = int (*)(int, off_t);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "ftruncate"));
  return real(fd, length);
}

// PreviewLines: the lines of the signature block shown in the preview, in the block's
// order, equal lines included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "resources/signatures.h"

namespace kvn {

struct PreviewLines {
  std::vector<std::string> lines;
  // The index of the signature block whose lines are held; no limit on the index.
  std::size_t ShownIndex = 0;
};

// Replaces the lines of `preview` by copies of the lines of `block`, in order, however
// many there are. ShownIndex is left as it is.
void FillPreview(PreviewLines& preview, const SignatureBlock& block);

}  // namespace kvn

// PreviewLines: the lines of the signature block shown in the preview. A string
// collection whose comparison puts every new line after all present ones, so it keeps
// insertion order and equal lines.
#pragma once

#include <cstddef>
#include <string>

#include "resources/signatures.h"
#include "tv/string_collection.h"

namespace kvn {

class PreviewLines : public tv::TStringCollection {
 public:
  PreviewLines();
  int Compare(const std::string& present, const std::string& added) const override;

  // The index of the signature block whose lines are held; no limit on the index.
  std::size_t ShownIndex = 0;
};

// Replaces the content of `preview` by copies of the lines of `block`, in order, however
// many there are. ShownIndex is left as it is.
void FillPreview(PreviewLines& preview, const SignatureBlock& block);

}  // namespace kvn

/*
 * Keeps a string collection in arrival order: the comparison ranks each present string below the
 * new one, and duplicates are accepted.
 */
#include "ui/preview_lines.h"

namespace kvn {

PreviewLines::PreviewLines() : tv::TStringCollection(20) {
  duplicates = true;
}

int PreviewLines::Compare(const std::string&, const std::string&) const {
  return -1;
}

void FillPreview(PreviewLines& preview, const SignatureBlock& block) {
  preview.FreeAll();
  for (const std::string_view line : block.lines) preview.Insert(std::string(line));
}

}  // namespace kvn

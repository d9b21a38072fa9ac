/*
 * Copies the block's line views into owned strings, so the preview can outlive the block's text.
 */
#include "selection/preview_lines.h"

namespace kvn {

void FillPreview(PreviewLines& preview, const SignatureBlock& block) {
  preview.lines.clear();
  preview.lines.reserve(block.lines.size());
  for (const std::string_view line : block.lines) preview.lines.emplace_back(line);
}

}  // namespace kvn

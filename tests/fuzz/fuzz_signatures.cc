// Signature files: names of at most 15 characters, no empty line, content lines kept whole
// (also after "$STARDATE" grew them), only the first macro of a line replaced, the
// stardate asked for exactly once per line that holds the macro, and the blocks are
// those the file's headers (read up to 255 characters) and "#END" lines make; a block's
// title is its header after "SIGNATUR". The first byte picks what the stardate gives: a
// usual text, nothing, the macro itself, or a text far too long.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/text_reader.h"
#include "fuzz_check.h"
#include "resources/signatures.h"

namespace {

using kvn::fuzz::Check;

constexpr std::size_t kHeaderWidth = 255;

std::string StardateOf(std::uint8_t pick) {
  switch (pick % 4) {
    case 0:
      return "47113.25";
    case 1:
      return "";
    case 2:
      return "$STARDATE";
    default:
      return std::string(300, 'x');
  }
}

struct ExpectedBlock {
  std::string name;
  std::string title;
  std::vector<std::string> file_lines;  // as read, before the macro and the blank rule
};

// The blocks as the whole lines of the file mark them out.
std::vector<ExpectedBlock> BlocksOfLines(const std::vector<std::string>& lines) {
  std::vector<ExpectedBlock> blocks;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string header = kvn::CutToWidth(lines[i++], kHeaderWidth);
    if (!kvn::ContainsNoCase("#SIGNATUR", header)) continue;
    const std::size_t word = kvn::UpperAZ(header).find("#SIGNATUR") + 9;
    const std::size_t title = std::min(header.find_first_not_of(" \t", word), header.size());
    ExpectedBlock block{
        kvn::CutToWidth(std::string_view(header).substr(1), 15), header.substr(title), {}};
    // A header on the last line still reads one (empty) line.
    do {
      const std::string line = i < lines.size() ? lines[i++] : std::string();
      if (kvn::ContainsNoCase("#END", line)) break;
      block.file_lines.push_back(line);
    } while (i < lines.size());
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// The line with its first "$STARDATE" (any case) replaced, whole, never empty.
std::string Expanded(const std::string& line, const std::string& stardate) {
  const std::size_t at = kvn::UpperAZ(line).find("$STARDATE");
  const std::string expanded = line.substr(0, at) + stardate + line.substr(at + 9);
  return expanded.empty() ? " " : expanded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string stardate = StardateOf(data[0]);
  // The file as its reader takes it: CP437, or UTF-8 turned into CP437.
  const std::string decoded = kvn::fuzz::ReadAsUserFile(kvn::fuzz::AsText(data + 1, size - 1));
  const std::string_view text = decoded;
  std::size_t calls = 0;
  const kvn::SignatureList blocks = kvn::ParseSignatures(decoded, [&] {
    ++calls;
    return std::string(stardate);
  });

  const std::vector<ExpectedBlock> expected = BlocksOfLines(kvn::SplitTextLines(text));
  Check(blocks.size() == expected.size(), "one block per header outside a block");
  std::size_t macro_lines = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const kvn::SignatureBlock& block = blocks[b];
    Check(block.name.size() <= kvn::kSignatureNameWidth, "name within 15 characters");
    Check(block.name == expected[b].name, "name is the header without its first character");
    Check(block.title == expected[b].title, "title is the header after SIGNATUR");
    Check(block.lines.size() == expected[b].file_lines.size(), "block ends at #END or the end");
    for (std::size_t l = 0; l < block.lines.size(); ++l) {
      const std::string_view line = block.lines[l];
      const std::string& file_line = expected[b].file_lines[l];
      Check(!line.empty(), "no stored line is empty");
      Check(kvn::fuzz::IsOneLine(line), "no line end inside a line");
      if (kvn::ContainsNoCase("$STARDATE", file_line)) {
        ++macro_lines;
        Check(line == Expanded(file_line, stardate), "the first macro becomes the stardate");
      } else {
        Check(line == (file_line.empty() ? " " : file_line), "a line without macro is kept");
      }
    }
  }
  Check(calls == macro_lines, "stardate asked once per line with the macro");
  return 0;
}

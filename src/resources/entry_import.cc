/*
 * Turns the bytes of text files into cleaned entries and merges the new ones into a target list.
 * ImportedEntries handles one input file by itself, while EntryImport keeps the target and the
 * known texts across Add calls, so that a duplicate is found whichever file it came from. FileText
 * builds the content from the list merged so far.
 */
#include "resources/entry_import.h"

#include <cstring>

#include "common/text_reader.h"

namespace kvn {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Runs of blanks and tabs as one blank, both ends trimmed.
std::string SqueezeBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool gap = false;
  for (char c : text) {
    if (IsBlank(c)) {
      // The gap is only noted here and written before the next other character, so blanks at
      // either end vanish: "\tA  B " gives "A B".
      gap = !out.empty();
      continue;
    }
    if (gap) out.push_back(' ');
    gap = false;
    out.push_back(c);
  }
  return out;
}

bool IsFortune(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines)
    if (line == "%") return true;
  return false;
}

}  // namespace

bool LooksLikeText(std::string_view bytes) {
  return std::memchr(bytes.data(), '\0', bytes.size()) == nullptr;
}

std::vector<ImportedEntry> ImportedEntries(std::string_view bytes, Charset charset) {
  const TextFormat format = DetectTextFormat(bytes, charset);
  if (format.bom) bytes.remove_prefix(kUtf8Bom.size());
  const Charset reading = CharsetOf(format.encoding);
  // Lines are split on the bytes as read: line ends are ASCII in every encoding.
  const std::vector<std::string_view> lines = SplitTextLineViews(bytes);
  const bool fortune = IsFortune(lines);
  std::vector<ImportedEntry> entries;
  std::string joined;
  const auto take = [&] {
    DecodedText decoded = DecodeText(std::move(joined), reading);
    joined.clear();
    std::string text = SqueezeBlanks(decoded.text);
    if (!text.empty()) entries.push_back({std::move(text), decoded.replaced > 0});
  };
  for (std::string_view line : lines) {
    if (!fortune) {
      joined.assign(line);
      take();
    } else if (line == "%") {
      take();
    } else {
      if (!joined.empty()) joined.push_back(' ');
      joined.append(line);
    }
  }
  // The last entry needs no "%" line after it; when the file does end with one, the text is empty
  // and take() drops it.
  if (fortune) take();
  return entries;
}

EntryImport::EntryImport(std::string target, bool exists, Charset charset, std::size_t width)
    : width_(width) {
  if (exists) {
    // Whole lines count as present, not only the part a list shows.
    const DecodedText decoded = DecodeText(target, charset);
    for (std::string_view line : SplitTextLineViews(decoded.text)) known_.emplace(line);
    // Unsorted, so that existing entries keep their order; `target` may be moved only after the
    // decoding above.
    target_ = ParseEntryFile(std::move(target), false, charset);
  } else {
    target_.file.format = NewFileFormat(charset);
  }
}

void EntryImport::Add(const std::vector<ImportedEntry>& entries) {
  ++counts_.files;
  for (const ImportedEntry& entry : entries) {
    ++counts_.read;
    // Each entry raises exactly one of too_long, present and added. With a width of 75, a text of
    // 75 bytes passes and one of 76 does not.
    if (entry.text.size() > width_) {
      ++counts_.too_long;
    } else if (!known_.insert(entry.text).second) {
      ++counts_.present;
    } else {
      ++counts_.added;
      if (entry.replaced) ++counts_.replaced;
      target_.entries.push_back(entry.text);
    }
  }
}

std::string EntryImport::FileText() const {
  return EntriesFileText(target_.entries, target_.file);
}

}  // namespace kvn

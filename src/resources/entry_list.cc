#include "resources/entry_list.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "common/line_list.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/files.h"

namespace kvn {

namespace {

// A file's bytes are kept for its saves unless it is CP437: those lie in the entries' block.
void KeepBytesIfNeeded(EntryFile& file, std::string bytes) {
  file.bytes = file.format.encoding != TextEncoding::kCp437 ? std::move(bytes) : std::string();
  file.block_of_bytes = 0;
}

LoadedEntries LoadEntries(const std::string& program_dir, const std::string& file_name,
                          const Settings& settings, std::string_view default_text) {
  const std::string path = ResolveNoCase(program_dir, file_name);
  if (!FileExists(path)) {
    return {{std::string(default_text) + std::string(kVersionLabel)},
            {NewFileFormat(FileCharset(settings)), {}}};
  }
  // A read failure keeps what was read before it, silently.
  return ParseEntryFile(ReadWholeFile(path).data, settings.SortEntries, FileCharset(settings));
}

IoStatus SaveEntries(const std::string& program_dir, const std::string& file_name,
                     const EntryList& entries, EntryFile& file) {
  std::string text = EntriesFileText(entries, file);
  IoStatus status = WriteFileAtomically(ResolveNoCase(program_dir, file_name), text);
  if (status.ok()) KeepBytesIfNeeded(file, std::move(text));
  return status;
}

// The bytes of the lines of `file` that the entry's text alone would not give back (a
// line cut for the list, a character the table replaced, outside CP437 a line end other than
// the file's), under that text. Such a text keeps the bytes of every line that shows it,
// in file order, so that each entry of the text gets the bytes of its own line back.
class OriginalLines {
 public:
  // A line's bytes and its own end; an empty end stands for the file's.
  struct Line {
    std::string_view bytes;
    std::string_view end;
  };

  OriginalLines(const EntryFile& file, const EntryList& entries)
      : encoding_(file.format.encoding), file_end_(LineEndBytes(file.format.line_end)) {
    const std::string_view bytes = encoding_ != TextEncoding::kCp437 ? file.bytes : entries.Block();
    if (bytes.empty() || !MayNeedOriginals(entries)) return;
    raw_ = bytes.substr(file.format.bom ? kUtf8Bom.size() : 0);
    if (encoding_ != TextEncoding::kCp437) {
      // The text of the file as read is the entries' block; a saved file is decoded anew.
      if (file.block_of_bytes != 0 && file.block_of_bytes == entries.BlockId()) {
        decoded_ = entries.Block();
      } else {
        decoded_store_ = DecodeText(file.bytes, CharsetOf(encoding_)).text;
        decoded_ = decoded_store_;
      }
    }
    ForEachLine([this](std::string_view entry, Line line) {
      if (!SameBytes(entry, line.bytes) || !line.end.empty()) lines_[entry];
    });
    if (lines_.empty()) return;
    ForEachLine([this](std::string_view entry, Line line) {
      const auto it = lines_.find(entry);
      if (it != lines_.end()) it->second.push_back(line);
    });
  }

  // An unused original line for an entry of text `entry`; none when its encoding serves.
  std::optional<Line> LineFor(std::string_view entry) {
    if (lines_.empty()) return std::nullopt;
    const auto it = lines_.find(entry);
    if (it == lines_.end() || it->second.used == it->second.lines.size()) return std::nullopt;
    return it->second.lines[it->second.used++];
  }

 private:
  // `f(entry, line)` for each line: the entry as the list shows it, the line's bytes and,
  // in a file that is not CP437, its end where that differs from the file's (every line
  // of a CP437 file gets the file's end).
  template <typename F>
  void ForEachLine(F f) const {
    TextReader raw_reader(raw_);
    TextReader text_reader(encoding_ != TextEncoding::kCp437 ? decoded_ : raw_);
    while (!raw_reader.AtEnd() && !text_reader.AtEnd()) {
      const std::string_view bytes = raw_reader.ReadLineView();
      f(text_reader.ReadLineView(kEntryWidth), Line{bytes, OwnEnd(bytes)});
    }
  }

  // The end of the line `bytes` (a view into raw_) when the file does not end its lines
  // so; empty for the file's end and for a last line without one.
  std::string_view OwnEnd(std::string_view bytes) const {
    if (encoding_ == TextEncoding::kCp437) return {};
    const std::size_t at = static_cast<std::size_t>(bytes.data() - raw_.data()) + bytes.size();
    std::string_view end = raw_.substr(at, 2);
    if (end.empty() || (end[0] != '\r' && end[0] != '\n')) return {};
    if (end[0] == '\n' || end.size() < 2 || end[1] != '\n') end = end.substr(0, 1);
    return end == file_end_ ? std::string_view() : end;
  }

  // A CP437 line differs from its entry only when cut, and a cut line's entry has the
  // full width: without such an entry the entries alone give the file.
  bool MayNeedOriginals(const EntryList& entries) const {
    return encoding_ != TextEncoding::kCp437 ||
           std::any_of(entries.begin(), entries.end(),
                       [](std::string_view entry) { return entry.size() >= kEntryWidth; });
  }

  // CP437 lines differ from their entry only when cut: the test is then a size.
  bool SameBytes(std::string_view entry, std::string_view bytes) const {
    return encoding_ == TextEncoding::kCp437 ? bytes.size() == entry.size()
                                             : EncodesAs(entry, encoding_, bytes);
  }

  struct Queue {
    std::vector<Line> lines;
    std::size_t used = 0;
    void push_back(Line line) { lines.push_back(line); }
  };
  TextEncoding encoding_;
  std::string_view file_end_;  // how a file that is not CP437 ends its lines
  std::string_view raw_;       // the lines of the file, without its byte-order mark
  std::string_view decoded_;   // the entries' text of a file not CP437; the keys point into it
  std::string decoded_store_;  // where that text is not the entries' block
  std::unordered_map<std::string_view, Queue> lines_;
};

}  // namespace

EntryList ParseEntries(std::string text, bool sort_entries) {
  return sort_entries ? TextList::SortedUniqueLines(std::move(text), kEntryWidth)
                      : TextList::Lines(std::move(text), kEntryWidth);
}

LoadedEntries ParseEntryFile(std::string bytes, bool sort_entries, Charset charset) {
  LoadedEntries out;
  out.file.format = DetectTextFormat(bytes, charset);
  if (out.file.format.encoding == TextEncoding::kCp437) {
    out.entries = ParseEntries(std::move(bytes), sort_entries);
  } else {
    out.entries =
        ParseEntries(DecodeText(bytes, CharsetOf(out.file.format.encoding)).text, sort_entries);
    KeepBytesIfNeeded(out.file, std::move(bytes));
    out.file.block_of_bytes = out.entries.BlockId();
  }
  return out;
}

std::string EntriesFileText(const EntryList& entries, const EntryFile& file) {
  OriginalLines originals(file, entries);
  const std::string_view line_end = LineEndBytes(file.format.line_end);
  std::string out;
  if (file.format.bom) out.append(kUtf8Bom);
  for (const std::string_view entry : entries) {
    const std::optional<OriginalLines::Line> line = originals.LineFor(entry);
    if (line) {
      out.append(line->bytes);
      out.append(line->end.empty() ? line_end : line->end);
    } else {
      AppendEncodedText(out, entry, file.format.encoding);
      out.append(line_end);
    }
  }
  return out;
}

LoadedEntries LoadTaglines(const std::string& program_dir, const Settings& settings) {
  return LoadEntries(program_dir, settings.TagFile, settings, "Tagline created by Kelvane v");
}

LoadedEntries LoadOrigins(const std::string& program_dir, const Settings& settings) {
  return LoadEntries(program_dir, settings.OriginFile, settings, "Origin created by Kelvane v");
}

IoStatus SaveTaglines(const std::string& program_dir, const Settings& settings,
                      const EntryList& entries, EntryFile& file) {
  return SaveEntries(program_dir, settings.TagFile, entries, file);
}

IoStatus SaveOrigins(const std::string& program_dir, const Settings& settings,
                     const EntryList& entries, EntryFile& file) {
  return SaveEntries(program_dir, settings.OriginFile, entries, file);
}

}  // namespace kvn

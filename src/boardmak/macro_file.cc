#include "boardmak/macro_file.h"

#include "common/text_reader.h"
#include "platform/dos_error.h"

namespace kvn {

MacroFileWriter::MacroFileWriter(const std::string& dir)
    : path_(ResolveNoCase(dir, "KELVAN.MAK")), backup_path_(ResolveNoCase(dir, "KELVAN.BAK")) {}

Result<OldMacroFile> MacroFileWriter::Old() const {
  OldMacroFile old;
  if (!FileExists(path_)) return old;
  ReadResult file = ReadWholeFile(path_);
  if (!file.status.ok()) return NamedFor(file.status, path_);
  const DecodedText decoded = DecodeText(file.data);
  old.format = decoded.format;
  old.texts = SplitTextLines(decoded.text);
  std::string_view raw = file.data;
  if (old.format.bom) raw.remove_prefix(kUtf8Bom.size());
  // A rewrite keeps the file's line ends, whatever its encoding.
  if (const auto end = FirstLineEndOf(raw)) old.format.line_end = *end;
  old.bytes = SplitTextLines(raw);
  // Decoding keeps the lines; should a line ever go astray, the text stands for itself.
  if (old.bytes.size() != old.texts.size()) {
    old.bytes.clear();
    for (const std::string& text : old.texts)
      old.bytes.push_back(EncodeText(text, old.format.encoding));
  }
  return old;
}

IoStatus MacroFileWriter::Create() {
  return CreationFailure(writer_.Open(path_), path_);
}

IoStatus MacroFileWriter::Write(std::string_view bytes) {
  return NamedFor(writer_.Write(bytes), path_);
}

IoStatus MacroFileWriter::Commit(bool keep_backup) {
  // The new file is complete on disk before the backup replaces the previous one: a run
  // that fails here keeps both old files.
  if (IoStatus s = NamedFor(writer_.Prepare(), path_); !s.ok()) return s;
  if (keep_backup && FileExists(path_)) {
    ReadResult old = ReadWholeFile(path_);
    if (!old.status.ok()) return NamedFor(old.status, path_);
    if (IoStatus s = NamedFor(WriteFileAtomically(backup_path_, old.data), backup_path_); !s.ok())
      return s;
  }
  return NamedFor(writer_.Commit(), path_);
}

}  // namespace kvn

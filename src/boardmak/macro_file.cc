#include "boardmak/macro_file.h"

#include "common/text_reader.h"
#include "platform/dos_error.h"

namespace kvn {

namespace {

// A failure is reported under the name the user knows, not the temporary file's.
[[noreturn]] void FailFor(IoStatus status, const std::string& path) {
  status.path = path;
  FailWithIoError(status);
}

void CheckFor(const IoStatus& status, const std::string& path) {
  if (!status.ok()) FailFor(status, path);
}

}  // namespace

MacroFileWriter::MacroFileWriter(const std::string& dir)
    : path_(ResolveNoCase(dir, "KELVAN.MAK")), backup_path_(ResolveNoCase(dir, "KELVAN.BAK")) {}

OldMacroFile MacroFileWriter::Old() const {
  OldMacroFile old;
  if (!FileExists(path_)) return old;
  ReadResult file = ReadWholeFile(path_);
  CheckFor(file.status, path_);
  const DecodedText decoded = DecodeText(file.data);
  old.format = decoded.format;
  old.texts = SplitTextLines(decoded.text);
  std::string_view raw = file.data;
  if (old.format.bom) raw.remove_prefix(kUtf8Bom.size());
  old.bytes = SplitTextLines(raw);
  // Decoding keeps the lines; should a line ever go astray, the text stands for itself.
  if (old.bytes.size() != old.texts.size()) {
    old.bytes.clear();
    for (const std::string& text : old.texts)
      old.bytes.push_back(EncodeText(text, old.format.encoding));
  }
  return old;
}

void MacroFileWriter::Create() {
  IoStatus status = writer_.Open(path_);
  // A file cannot be created in a directory that is not there: the path is missing.
  if (status.error == kDosFileNotFound) status.error = kDosPathNotFound;
  CheckFor(status, path_);
}

void MacroFileWriter::Write(std::string_view bytes) {
  CheckFor(writer_.Write(bytes), path_);
}

void MacroFileWriter::WriteLine(std::string_view line) {
  std::string out;
  AppendCrLfLine(out, line);
  Write(out);
}

void MacroFileWriter::Commit(bool keep_backup) {
  // The new file is complete on disk before the backup replaces the previous one: a run
  // that fails here keeps both old files.
  CheckFor(writer_.Prepare(), path_);
  if (keep_backup && FileExists(path_)) {
    ReadResult old = ReadWholeFile(path_);
    CheckFor(old.status, path_);
    CheckFor(WriteFileAtomically(backup_path_, old.data), backup_path_);
  }
  CheckFor(writer_.Commit(), path_);
}

}  // namespace kvn

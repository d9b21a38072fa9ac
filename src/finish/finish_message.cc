#include "finish/finish_message.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "finish/box_address.h"
#include "platform/dos_error.h"
#include "platform/files.h"

namespace kvn {

namespace {

// The chosen element of `list`, or nullptr when there is no list or no valid choice.
template <typename List>
const typename List::value_type* Chosen(const List* list, std::optional<std::size_t> index) {
  if (list == nullptr || !index || *index >= list->size()) return nullptr;
  return &(*list)[*index];
}

// The chosen entry of `list`, as Chosen decides.
std::optional<std::string_view> ChosenEntry(const EntryList* list,
                                            std::optional<std::size_t> index) {
  if (list == nullptr || !index || *index >= list->size()) return std::nullopt;
  return (*list)[*index];
}

bool SameFolder(const FileReplacement& a, const FileReplacement& b) {
  struct stat sa {
  }, sb{};
  return ::fstat(a.dir_fd(), &sa) == 0 && ::fstat(b.dir_fd(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// `text` written and flushed completely to the temporary file of `writer`, ready to be
// renamed over `path`.
IoStatus PrepareReplacement(AtomicFileWriter& writer, const std::string& path,
                            std::string_view text) {
  if (IoStatus s = CreationFailure(writer.Open(path), path); !s.ok()) return s;
  if (IoStatus s = NamedFor(writer.Write(text), path); !s.ok()) return s;
  return NamedFor(writer.Prepare(), path);
}

// The new ORIGIN.KVN, written and flushed completely by Prepare, and what it replaces,
// so that its replacement can be undone when the message cannot follow.
class OriginReplacement {
 public:
  explicit OriginReplacement(std::string path) : path_(std::move(path)) {}

  IoStatus Prepare(const std::string& text) {
    if (IoStatus s = PrepareReplacement(new_, path_, text); !s.ok()) return s;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return IoStatus::Ok();
    // The old file, ready to be put back just as completely as the new one goes in.
    const ReadResult old = ReadWholeFile(path_);
    if (!old.status.ok()) return NamedFor(old.status, path_);
    if (IoStatus s = PrepareReplacement(old_, path_, old.data); !s.ok()) return s;
    had_old_ = true;
    return IoStatus::Ok();
  }

  // The rename alone: the folder is flushed by SyncFolder, once the message followed.
  IoStatus Rename() {
    if (IoStatus s = NamedFor(new_.Rename(), path_); !s.ok()) return s;
    committed_ = true;
    return IoStatus::Ok();
  }
  const AtomicFileWriter& writer() const { return new_; }

  // Best effort on a path that has already failed: the old file back, or none again.
  void Undo() {
    if (!committed_) return;
    if (had_old_) {
      old_.Commit();
    } else {
      ::unlinkat(new_.target().dir_fd(), new_.target().name().c_str(), 0);
    }
  }

 private:
  std::string path_;
  AtomicFileWriter new_;
  AtomicFileWriter old_;
  bool had_old_ = false;
  bool committed_ = false;
};

}  // namespace

TextEncoding MessageEncoding(std::string_view original, const Settings& settings) {
  const Charset forced = ForcedMessageCharset(settings);
  if (forced == Charset::kAuto) return DetectEncoding(original);
  return DetectTextFormat(original, forced).encoding;
}

std::string MessageLineEnd(std::string_view original) {
  TextReader reader(original);
  reader.ReadLineView();
  const std::string_view end = reader.LastLineEnd();
  return std::string(end.empty() ? std::string_view("\r\n") : end);
}

std::string CopyMessageBody(std::string_view original, const StardateProvider& stardate) {
  std::string out;
  out.reserve(original.size() + 64);
  TextReader reader(original);
  // The marker line goes; a first line without "$KVN" stays, unexpanded.
  const std::string_view first = reader.ReadLineView();
  if (!ContainsNoCase("$KVN", first)) out.append(first).append(reader.LastLineEnd());
  std::string line;
  while (!reader.AtEnd()) {
    line = reader.ReadLineView();
    ExpandStardateMacro(line, stardate);
    out.append(line).append(reader.LastLineEnd());
  }
  // The appended lines start on a line of their own.
  if (!out.empty() && out.back() != '\n' && out.back() != '\r')
    out.append(MessageLineEnd(original));
  return out;
}

std::string TaglineLine(std::string_view tagline, const Settings& settings) {
  const bool excluded = tagline.empty() ||
                        settings.ExcludeSign.find(tagline.front()) != std::string::npos ||
                        settings.ExcludeSign.find(tagline.back()) != std::string::npos;
  std::string line = "... ";
  if (settings.TagHighLight && !excluded) {
    line.append(settings.HighChar).append(tagline).append(settings.HighChar);
  } else {
    line.append(tagline);
  }
  return line;
}

std::string AppendedLines(const FinishInput& input, const std::function<std::string()>& box_address,
                          std::string_view line_end) {
  const Settings& settings = *input.settings;
  std::string out;
  const auto append_line = [&](std::string_view line) { out.append(line).append(line_end); };
  if (const SignatureBlock* block = Chosen(input.signatures, input.signature_index))
    for (const auto& line : block->lines) append_line(line);
  if (settings.UseTagLine) {
    if (const auto tagline = ChosenEntry(input.taglines, input.tagline_index)) {
      if (settings.InsertLine) append_line(" ");
      out += TaglineLine(*tagline, settings);
      if (settings.FreeLine) out += line_end;
    }
  }
  if (input.mail_type == MailType::Netmail) {
    // The line end before the origin line, and the final one, end a tagline line that
    // was left open, or else leave an empty line.
    if (settings.SetNMOrigin) {
      if (const auto origin = ChosenEntry(input.origins, input.origin_index))
        out.append(line_end).append(" * Origin: ").append(*origin).append(box_address());
    }
    out += line_end;
  }
  return out;
}

IoStatus FinishMessage(const FinishInput& input, const Clock& clock, Stardate& stardate) {
  ReadResult original = ReadWholeFile(input.message_path);
  if (!original.status.ok()) return original.status;
  // A message that is UTF-8 gets its new lines, and its ORIGIN.KVN, in UTF-8 as well, so
  // that no file mixes two encodings; MessageCharset can choose another for the host.
  const TextEncoding encoding = MessageEncoding(original.data, *input.settings);
  const std::string line_end = MessageLineEnd(original.data);
  std::string text = CopyMessageBody(original.data, [&] { return stardate.Text(clock); });
  if (original.data.starts_with(kUtf8Bom) && !text.starts_with(kUtf8Bom))
    text.insert(0, kUtf8Bom);  // the marker line went, its byte-order mark stays
  IoStatus box_status;
  const auto box_address = [&] {
    Result<std::string> suffix = BoxAddressSuffix(input.host_dir, FileCharset(*input.settings));
    if (!suffix.ok()) box_status = suffix.status();
    return suffix.ok() ? std::move(*suffix) : std::string();
  };
  text += EncodeText(AppendedLines(input, box_address, line_end), encoding);
  if (!box_status.ok()) return box_status;

  // Both files are complete on disk before either replaces its old version, so a full
  // disk leaves the message and ORIGIN.KVN as they were (the writers' destructors remove
  // their temporary files).
  AtomicFileWriter message;
  if (IoStatus s = PrepareReplacement(message, input.message_path, text); !s.ok()) return s;
  std::optional<OriginReplacement> origin;
  if (input.mail_type != MailType::Netmail) {
    if (const auto chosen = ChosenEntry(input.origins, input.origin_index)) {
      origin.emplace(ResolveNoCase(input.host_dir, "ORIGIN.KVN"));
      if (IoStatus s = origin->Prepare(EncodeText(*chosen, encoding) + line_end); !s.ok()) return s;
    }
  }
  // The two renames back to back, nothing between them: a run killed there leaves a new
  // ORIGIN.KVN beside the old message for the shortest time there is. Each folder is
  // flushed once, after both.
  if (origin) {
    if (IoStatus s = origin->Rename(); !s.ok()) return s;
  }
  const IoStatus renamed = message.Rename();
  // The host must not find a new origin beside the unfinished message.
  if (!renamed.ok() && origin) origin->Undo();
  if (!renamed.ok()) return NamedFor(renamed, input.message_path);
  message.SyncFolder();
  if (origin && !SameFolder(origin->writer().target(), message.target()))
    origin->writer().SyncFolder();
  return IoStatus::Ok();
}

}  // namespace kvn

// kelvan --import-taglines / --import-origins FILE... [--max-length N] [--charset NAME]
// [--dry-run]
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/program_exit.h"
#include "common/number.h"
#include "common/terminal_text.h"
#include "config/config_file.h"
#include "entry/run_modes.h"
#include "platform/dos_error.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/program_dir.h"
#include "resources/entry_import.h"

namespace kvn {

namespace {

struct ImportRequest {
  std::vector<std::string> inputs;
  std::size_t max_length = 0;      // 0: the list's width
  std::optional<Charset> charset;  // how the inputs are read; otherwise KELVAN.INI's Charset
  bool dry_run = false;
};

// Writes a German line (UTF-8) about a command line not understood.
std::nullopt_t Refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return std::nullopt;
}

// The request of parameters 2 on, or nothing when it was refused.
std::optional<ImportRequest> ReadRequest(const CommandLine& line) {
  ImportRequest request;
  for (std::size_t i = 2; i <= line.Count(); ++i) {
    const std::string word = line.Param(i);
    if (word == "--dry-run") {
      request.dry_run = true;
    } else if (word == "--max-length") {
      const auto n = ParseSignedNumber(line.Param(++i), 9999);
      if (!n || n->negative || n->magnitude == 0)
        return Refuse("Fehler: --max-length braucht eine Zahl von 1 bis 9999");
      request.max_length = n->magnitude;
    } else if (word == "--charset") {
      request.charset = CharsetNamed(line.Param(++i));
      if (!request.charset)
        return Refuse(
            "Fehler: --charset braucht Auto, CP437, UTF-8, Latin-1, Latin-9 oder Windows-1252");
    } else if (IsOptionWord(word)) {
      return Refuse(UnknownOptionLine("kelvan", word));
    } else {
      request.inputs.push_back(word);
    }
  }
  if (request.inputs.empty()) return Refuse("Fehler: Keine Datei angegeben!");
  return request;
}

struct InputFile {
  std::string path;
  bool in_directory = false;  // found in a directory the user named, not named itself
};

// The files an argument names: itself, or the regular files of a directory.
std::vector<InputFile> InputFiles(const std::string& arg) {
  if (!DirExists(arg)) return {{arg, false}};
  const DirListing listing = ListRegularFiles(arg);
  if (!listing.status.ok()) FailWithIoError(listing.status);
  std::vector<InputFile> files;
  for (const std::string& name : listing.names) files.push_back({JoinPath(arg, name), true});
  return files;
}

// Each file is read once in an import, however many names lead to it: fortune folders
// hold a link beside every file (x.u8 -> x), and a file named twice is no second source.
class MetFiles {
 public:
  // True the first time the file behind `path` is asked for.
  bool FirstMeeting(const std::optional<NamedFile>& file) {
    return !file || met_.insert(file->identity).second;
  }

 private:
  std::set<FileIdentity> met_;
};

// Lines name the user's files: their names go out as text only.
void Print(const std::string& line) {
  std::printf("%s\n", TerminalSafe(line).c_str());
}

int RunImport(const CommandLine& line, bool origins, ExitStyle style) {
  const std::optional<ImportRequest> read = ReadRequest(line);
  if (!read) return ExitCodeOf(RunEnd::kUsage, style);
  const ImportRequest& request = *read;

  const std::string program_dir = ProgramDir();
  Settings settings;
  LoadConfig(program_dir, settings);  // without KELVAN.INI the defaults hold
  const Charset charset = FileCharset(settings);
  const std::size_t list_width = origins ? kOriginImportWidth : kTaglineImportWidth;
  const std::size_t width =
      request.max_length != 0 && request.max_length < list_width ? request.max_length : list_width;

  const std::string target =
      ResolveNoCase(program_dir, origins ? settings.OriginFile : settings.TagFile);
  const bool exists = FileExists(target);
  ReadResult old;
  if (exists) {
    old = ReadWholeFile(target);
    if (!old.status.ok()) FailWithIoError(old.status);
  }
  EntryImport import(std::move(old.data), exists, charset, width);
  MetFiles met;
  for (const std::string& arg : request.inputs) {
    for (const InputFile& file : InputFiles(arg)) {
      const std::optional<NamedFile> named = IdentifyFile(file.path);
      if (!met.FirstMeeting(named)) continue;
      const ReadResult input = ReadWholeFile(file.path);
      if (!input.status.ok()) FailWithIoError(input.status);
      if (!LooksLikeText(input.data)) {
        // A folder's link to a data file (fortune's x.dat into its own folder) is no
        // file of the user's: only real files and named ones are worth a line.
        const bool link_in_folder = file.in_directory && named && named->is_link;
        if (!link_in_folder) Print("Übersprungen, keine Textdatei: " + file.path);
        continue;
      }
      import.Add(ImportedEntries(input.data, request.charset.value_or(charset)));
    }
  }
  const ImportCounts& n = import.Counts();
  // Nothing new, nothing written: a missing list keeps its default entry.
  if (!request.dry_run && n.added > 0) {
    const IoStatus written = WriteFileAtomically(target, import.FileText());
    if (!written.ok()) FailWithIoError(written);
  }

  Print("Gelesen: " + std::to_string(n.read) + " Einträge aus " + std::to_string(n.files) +
        (n.files == 1 ? " Datei" : " Dateien"));
  Print("Neu: " + std::to_string(n.added));
  Print("Schon vorhanden: " + std::to_string(n.present));
  Print("Zu lang (über " + std::to_string(width) + " Zeichen): " + std::to_string(n.too_long));
  Print("Neue mit ersetzten Zeichen: " + std::to_string(n.replaced));
  Print((request.dry_run ? "Ziel (Probelauf, nichts geschrieben): " : "Ziel: ") + target);
  return 0;
}

}  // namespace

int RunImportTaglines(const CommandLine& line, Console&, ExitStyle style) {
  return RunImport(line, false, style);
}

int RunImportOrigins(const CommandLine& line, Console&, ExitStyle style) {
  return RunImport(line, true, style);
}

}  // namespace kvn

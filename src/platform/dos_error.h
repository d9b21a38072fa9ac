// DOS error numbers, the outcome of a file operation and its run-time error report.
#pragma once

#include <string>
#include <string_view>

namespace kvn {

inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyOpenFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosReadError = 100;
inline constexpr int kDosWriteError = 101;

enum class IoDirection { kRead, kWrite };

// The operations named in error reports.
inline constexpr const char* kOpOpen = "Öffnen";
inline constexpr const char* kOpCreate = "Anlegen";
inline constexpr const char* kOpRead = "Lesen";
inline constexpr const char* kOpWrite = "Schreiben";
inline constexpr const char* kOpClose = "Schließen";
inline constexpr const char* kOpRename = "Umbenennen";

// Maps errno to the DOS number: ENOENT 2, ENOTDIR 3, EMFILE/ENFILE 4,
// EACCES/EPERM/EROFS 5; anything else 100 on reading and 101 on writing.
int DosErrorFromErrno(int err, IoDirection direction);

// German text of a DOS error number, e.g. "Datei nicht gefunden".
std::string DosErrorText(int dos_error);

// The outcome of a file operation: 0 or a DOS error number, with the operation
// ("Öffnen", "Lesen", "Schreiben", "Umbenennen", ...) and the path it concerned.
struct IoStatus {
  int error = 0;
  std::string operation;
  std::string path;

  bool ok() const { return error == 0; }
  static IoStatus Ok() { return {}; }
  // Status for a failed call that left its reason in errno.
  static IoStatus FromErrno(int err, IoDirection direction, std::string operation,
                            std::string path);
};

// A failure under the name the user knows, not that of a temporary file.
IoStatus NamedFor(IoStatus status, const std::string& path);

// The failure of creating `path`: a file cannot be created in a folder that is not
// there, so "not found" (2) becomes "path not found" (3).
IoStatus CreationFailure(IoStatus status, const std::string& path);

// "Laufzeitfehler 2: Datei nicht gefunden: /home/p/xp/BRETTER.DB1 (beim Öffnen)".
std::string FormatRuntimeError(const IoStatus& status);

}  // namespace kvn

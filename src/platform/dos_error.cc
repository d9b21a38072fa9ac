/*
 * Maps errno values to DOS error numbers, and those to the German text of a run-time error report.
 * An IoStatus carries the number with its operation and path; NamedFor and CreationFailure adjust
 * it on the way up, and FormatRuntimeError turns it into the final line.
 */
#include "platform/dos_error.h"

#include <cerrno>
#include <utility>

namespace kvn {

int DosErrorFromErrno(int err, IoDirection direction) {
  switch (err) {
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kDosAccessDenied;
    default:
      // The direction matters only here: EIO gives 100 on reading and 101 on writing. An err of 0
      // lands here too and becomes a failure, so callers convert only after a call has failed.
      return direction == IoDirection::kRead ? kDosReadError : kDosWriteError;
  }
}

std::string DosErrorText(int dos_error) {
  switch (dos_error) {
    case kDosFileNotFound:
      return "Datei nicht gefunden";
    case kDosPathNotFound:
      return "Pfad nicht gefunden";
    case kDosTooManyOpenFiles:
      return "Zu viele offene Dateien";
    case kDosAccessDenied:
      return "Zugriff verweigert";
    case kDosReadError:
      return "Lesefehler oder unerwartetes Dateiende";
    case kDosWriteError:
      return "Schreibfehler";
    default:
      return "E/A-Fehler";
  }
}

IoStatus IoStatus::FromErrno(int err, IoDirection direction, std::string operation,
                             std::string path) {
  return IoStatus{DosErrorFromErrno(err, direction), std::move(operation), std::move(path)};
}

IoStatus NamedFor(IoStatus status, const std::string& path) {
  if (!status.ok()) status.path = path;
  return status;
}

IoStatus CreationFailure(IoStatus status, const std::string& path) {
  // Success has error 0 and passes through both steps unchanged.
  if (status.error == kDosFileNotFound) status.error = kDosPathNotFound;
  return NamedFor(std::move(status), path);
}

std::string FormatRuntimeError(const IoStatus& status) {
  std::string text = "Laufzeitfehler " + std::to_string(status.error) + ": " +
                     DosErrorText(status.error) + ": " + status.path;
  if (!status.operation.empty()) text += " (beim " + status.operation + ")";
  return text;
}

}  // namespace kvn

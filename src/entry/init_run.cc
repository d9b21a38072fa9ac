#include "entry/init_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "cli/exit_status.h"
#include "common/cp437.h"
#include "common/text.h"
#include "entry/run_modes.h"
#include "platform/dos_error.h"
#include "platform/environment.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/program_dir.h"
#include "platform/unique_fd.h"

namespace kvn {

namespace {

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
}

// A German error line on standard error; the exit code is the DOS number of `err`.
int Fail(std::string_view what, const std::string& path, int err, IoDirection direction) {
  const int dos = DosErrorFromErrno(err, direction);
  std::fflush(stdout);
  std::fprintf(stderr, "Fehler: %.*s: %s (%s)\n", static_cast<int>(what.size()), what.data(),
               path.c_str(), DosErrorText(dos).c_str());
  return dos;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
  return true;
}

// Every name in the directory, whatever it names: a link or a folder under a sample's
// name (in any case) keeps that name from being written.
std::vector<std::string> AllNames(int dir_fd) {
  std::vector<std::string> names;
  const int fd = ::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
  DIR* d = fd < 0 ? nullptr : ::fdopendir(fd);
  if (d == nullptr) {
    if (fd >= 0) ::close(fd);
    return names;
  }
  while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

std::optional<std::string> ExistingName(const std::vector<std::string>& names,
                                        std::string_view name) {
  for (const std::string& candidate : names)
    if (SameNameNoCase(candidate, name)) return candidate;
  return std::nullopt;
}

// mkdir -p with mode 0700 for every folder made: the program directory holds the
// user's own files and is nobody else's business. Returns the folders made, or the
// errno of the first that could not be made.
struct MadeDirs {
  std::vector<std::string> made;
  int error = 0;
};
MadeDirs MakeDirectories(const std::string& dir) {
  MadeDirs result;
  for (std::size_t pos = dir.find('/', 1); pos != std::string::npos; pos = dir.find('/', pos + 1)) {
    const std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) == 0) {
      result.made.push_back(part + "/");
    } else if (errno != EEXIST) {
      result.error = errno;
      return result;
    }
  }
  return result;
}

// Writes a new file `name` in `dir_fd`: never through a link, never over anything
// there. A file that cannot be written whole is removed again. 0 or an errno.
int CreateNewFile(int dir_fd, const std::string& name, std::string_view text) {
  UniqueFd fd(
      ::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd) return errno;
  int err = 0;
  if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0) err = errno;
  if (fd.Close() != 0 && err == 0) err = errno;
  if (err != 0) ::unlinkat(dir_fd, name.c_str(), 0);
  return err;
}

// `dir` from the root, without its trailing "/": KELVAN_DIR must hold where ever the
// shell stands. Links stay as the user named them.
std::string Absolute(const std::string& dir) {
  std::string out = dir;
  if (!out.starts_with("/")) {
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd != nullptr) {
      out = JoinPath(cwd, out);
      std::free(cwd);
    }
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out.ends_with("/.")) out.resize(out.size() - 2);
  return out.empty() ? "/" : out;
}

// `s` as one word of a shell command line.
std::string ShellWord(std::string_view s) {
  bool plain = !s.empty();
  for (const char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
          std::string_view("/._-+,:@%").find(c) != std::string_view::npos))
      plain = false;
  if (plain) return std::string(s);
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string InitFileText(const EmbeddedFile& file) {
  const std::string utf8 = file.cp437 ? Cp437ToUtf8(file.bytes) : std::string(file.bytes);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r') {
      out += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

std::string InitNextSteps(std::string_view given_dir, std::string_view xp) {
  std::string text = "Nächste Schritte:\n";
  if (!given_dir.empty())
    text += "  export KELVAN_DIR=" + ShellWord(given_dir) +
            "   # in ~/.profile: Kelvane nimmt dann dieses Verzeichnis\n";
  text += "  export XP=" + (xp.empty() ? std::string("/pfad/zum/pointprogramm") : ShellWord(xp)) +
          "   # das Verzeichnis des Pointprogramms\n";
  text += "  boardmak   # schreibt KELVAN.MAK aus der Brettliste des Pointprogramms\n";
  text += "  kelvan --check-setup   # prüft Verzeichnisse, Dateien und Einstellungen\n";
  text += "  Editor im Pointprogramm: kelvan-edit   # ruft den Editor auf, danach kelvan\n";
  text +=
      "  Versand im Pointprogramm: kelvan-poll PUFFER BEFEHL...   # stempelt den Puffer, dann "
      "der Versand\n";
  return text;
}

int RunInit(const CommandLine& line, Console&, ExitStyle) {
  if (line.Count() > 2) {
    std::fprintf(stderr, "Fehler: kelvan --init nimmt höchstens ein Verzeichnis\n");
    return kExitUsage;
  }
  const std::string given = line.Param(2);
  const std::string dir = given.empty() ? FindProgramDir().dir : JoinPath(given, "");

  if (!DirExists(dir)) {
    const MadeDirs made = MakeDirectories(dir);
    if (made.error != 0)
      return Fail("Programmverzeichnis kann nicht angelegt werden", dir, made.error,
                  IoDirection::kWrite);
    for (const std::string& folder : made.made) Print("angelegt: " + folder);
  }
  UniqueFd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd)
    return Fail("Programmverzeichnis kann nicht geöffnet werden", dir, errno, IoDirection::kRead);

  const std::vector<std::string> names = AllNames(dir_fd.get());
  for (const EmbeddedFile& file : InitSampleFiles()) {
    const std::string name(file.name);
    if (const auto existing = ExistingName(names, name)) {
      Print("vorhanden, nicht geändert: " + JoinPath(dir, *existing));
      continue;
    }
    const int err = CreateNewFile(dir_fd.get(), name, InitFileText(file));
    if (err == EEXIST) {
      Print("vorhanden, nicht geändert: " + JoinPath(dir, name));
      continue;
    }
    if (err != 0)
      return Fail("Datei kann nicht angelegt werden", JoinPath(dir, name), err,
                  IoDirection::kWrite);
    Print("angelegt: " + JoinPath(dir, name));
  }
  SyncDir(dir);
  std::printf("%s",
              InitNextSteps(given.empty() ? "" : Absolute(dir), GetEnv("XP").value_or("")).c_str());
  return 0;
}

}  // namespace kvn

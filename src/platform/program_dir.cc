#include "platform/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/environment.h"
#include "platform/files.h"

namespace kvn {

namespace {
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}
// mkdir -p; failures are left to the first file operation there, which reports them.
void MakeDirectories(const std::string& dir) {
  for (std::size_t pos = dir.find('/', 1); pos != std::string::npos; pos = dir.find('/', pos + 1))
    mkdir(dir.substr(0, pos).c_str(), 0755);
}

}  // namespace

std::string ChooseProgramDir(const ProgramDirInputs& in) {
  if (in.kelvan_dir && !in.kelvan_dir->empty()) return WithSlash(*in.kelvan_dir);
  if (in.ini_beside_exe) return WithSlash(in.exe_dir);
  if (in.xdg_config_home && !in.xdg_config_home->empty())
    return WithSlash(*in.xdg_config_home) + "kelvane/";
  if (in.home && !in.home->empty()) return WithSlash(*in.home) + ".config/kelvane/";
  return WithSlash(in.exe_dir);
}

std::string ExecutableDir() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "./";
    if (static_cast<std::size_t>(n) < buf.size())
      return DirectoryPart(std::string(buf.data(), static_cast<std::size_t>(n)));
    buf.resize(buf.size() * 2);
  }
}

std::string ProgramDir() {
  ProgramDirInputs in;
  in.kelvan_dir = GetEnv("KELVAN_DIR");
  in.exe_dir = ExecutableDir();
  in.ini_beside_exe = FileExists(ResolveNoCase(in.exe_dir, "KELVAN.INI"));
  in.xdg_config_home = GetEnv("XDG_CONFIG_HOME");
  in.home = GetEnv("HOME");
  std::string dir = ChooseProgramDir(in);
  // A packaged program keeps each user's files under ~/.config/kelvane/: the folder is
  // made on first use, so that the first save, macro file or log can be written there.
  if (dir != WithSlash(in.exe_dir) && !(in.kelvan_dir && !in.kelvan_dir->empty()))
    MakeDirectories(dir);
  return dir;
}

std::string ProgramDirUsageLines(const std::string& program_dir) {
  return "Programmverzeichnis: " + program_dir +
         "\n"
         "(festgelegt durch KELVAN_DIR, sonst das Verzeichnis des Programms, wenn dort\n"
         "KELVAN.INI liegt, sonst ~/.config/kelvane/)";
}

}  // namespace kvn

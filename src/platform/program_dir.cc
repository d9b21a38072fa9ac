/*
 * Decides which directory holds the program's files and explains the choice in German.
 * FindProgramDir gathers the environment and the executable's place into ProgramDirInputs, and
 * ChooseProgramDir picks from these alone, without touching the disk. ProgramDir adds the one side
 * effect, making the folder when the choice fell on a configuration directory.
 */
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
// mkdir -p, private to the user as the files it will hold; failures are left to the first file
// operation there, which reports them.
void MakeDirectories(const std::string& dir) {
  // The search starts at 1 to skip the leading "/". For "/home/u/.config/" it makes "/home",
  // "/home/u" and "/home/u/.config"; the last is reached only because the path ends in "/".
  // Folders that exist already just make mkdir fail, which does no harm.
  for (std::size_t pos = dir.find('/', 1); pos != std::string::npos; pos = dir.find('/', pos + 1))
    mkdir(dir.substr(0, pos).c_str(), 0700);
}

}  // namespace

ProgramDirChoice ChooseProgramDir(const ProgramDirInputs& in) {
  // The order of the tests is the order of precedence. A variable that is set but empty counts as
  // unset, here and for HOME.
  if (in.kelvan_dir && !in.kelvan_dir->empty())
    return {WithSlash(*in.kelvan_dir), ProgramDirRule::KelvanDir};
  if (in.ini_beside_exe) return {WithSlash(in.exe_dir), ProgramDirRule::BesideExecutable};
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
  if (in.xdg_config_home && in.xdg_config_home->starts_with('/'))
    return {WithSlash(*in.xdg_config_home) + "kelvane/", ProgramDirRule::ConfigHome};
  if (in.home && !in.home->empty())
    return {WithSlash(*in.home) + ".config/kelvane/", ProgramDirRule::HomeConfig};
  return {WithSlash(in.exe_dir), ProgramDirRule::NoHome};
}

// readlink cuts a long path without saying so. A result that fills the buffer may therefore be
// incomplete, and is read again with twice the room: 4096, 8192 and so on.
std::string ExecutableDir() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    // Still ends in "/", as callers expect of a directory here.
    if (n < 0) return "./";
    if (static_cast<std::size_t>(n) < buf.size())
      return DirectoryPart(std::string(buf.data(), static_cast<std::size_t>(n)));
    buf.resize(buf.size() * 2);
  }
}

ProgramDirChoice FindProgramDir() {
  ProgramDirInputs in;
  in.kelvan_dir = GetEnv("KELVAN_DIR");
  in.exe_dir = ExecutableDir();
  // Needs exe_dir from the step before.
  in.ini_beside_exe = FileExists(ResolveNoCase(in.exe_dir, "KELVAN.INI"));
  in.xdg_config_home = GetEnv("XDG_CONFIG_HOME");
  in.home = GetEnv("HOME");
  return ChooseProgramDir(in);
}

std::string ProgramDir() {
  ProgramDirChoice choice = FindProgramDir();
  // Only the folder in the home is the program's to make; a directory the user named
  // or the executable's own is taken as it is.
  if (choice.rule == ProgramDirRule::ConfigHome || choice.rule == ProgramDirRule::HomeConfig)
    MakeDirectories(choice.dir);
  return choice.dir;
}

std::string ProgramDirRuleText(ProgramDirRule rule) {
  switch (rule) {
    case ProgramDirRule::KelvanDir:
      return "festgelegt durch KELVAN_DIR";
    case ProgramDirRule::BesideExecutable:
      return "Verzeichnis des Programms, dort liegt KELVAN.INI";
    case ProgramDirRule::ConfigHome:
      return "XDG_CONFIG_HOME/kelvane/, weil KELVAN_DIR nicht gesetzt ist und neben dem "
             "Programm keine KELVAN.INI liegt";
    case ProgramDirRule::HomeConfig:
      return "~/.config/kelvane/, weil KELVAN_DIR nicht gesetzt ist und neben dem Programm "
             "keine KELVAN.INI liegt";
    case ProgramDirRule::NoHome:
      return "Verzeichnis des Programms, weil weder KELVAN_DIR noch HOME gesetzt ist";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

std::string ProgramDirUsageLines(const std::string& program_dir) {
  std::string text =
      "Programmverzeichnis: " + program_dir +
      "\n"
      "(festgelegt durch KELVAN_DIR, sonst das Verzeichnis des Programms, wenn dort\n"
      "KELVAN.INI liegt, sonst ~/.config/kelvane/)";
  // The missing directory is tested first, so that at most one of the two notes appears.
  if (!DirExists(program_dir))
    text += "\nDas Programmverzeichnis gibt es noch nicht; der erste Lauf legt es an.";
  else if (!FileExists(ResolveNoCase(program_dir, "KELVAN.INI")))
    text += "\nIm Programmverzeichnis liegt keine KELVAN.INI.";
  return text;
}

}  // namespace kvn

// Shared helpers of the tests: temporary directories, files, and running a built
// program as a child process with its own environment, directory and limits.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvn::test {

// A fresh directory below $TMPDIR (or /tmp), removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // With a trailing "/".
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

struct RunOptions {
  std::vector<std::string> args;           // without the program itself
  std::map<std::string, std::string> env;  // set on top of a minimal environment
  std::vector<std::string> unset_env;      // removed from it
  std::string cwd;                         // empty: the current one
  std::string stdin_text;                  // fed to standard input, then closed
  std::optional<long> file_size_limit;     // RLIMIT_FSIZE in bytes
};

struct RunResult {
  int exit_code = -1;  // -1 when killed by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

// A run with `args` whose program directory is `program_dir` (KELVAN_DIR), whose home is
// `home` and which starts in `cwd`: a run that touches no file of the person testing.
RunOptions IsolatedRun(std::vector<std::string> args, const std::string& program_dir,
                       const std::string& home, const std::string& cwd);

// Runs `program`. The environment starts with PATH, LANG=C.UTF-8 and the sanitizer
// options of the parent, then `env` is applied.
RunResult RunProgram(const std::string& program, const RunOptions& options);

// `s` in single quotes for a shell command line; a quote inside becomes '\''.
std::string ShellQuote(const std::string& s);

// True when one line of `text` (lines end at LF), without the blanks at either end, is
// `line`: a message is compared whole, not as a part of a longer line.
bool HasLine(const std::string& text, const std::string& line);

// Path of a built program (kelvan, boardmak) in the build tree.
std::string BuiltProgram(const std::string& name);

}  // namespace kvn::test

/*
 * Runs a program in a detached tmux session and reads its screen back. The constructor writes a
 * shell script that sets the environment, runs the program and stores its exit code, then starts
 * that script in a new session. The later calls run the tmux client through RunProgram on the same
 * socket. Waiting is polling: for text or a line on a fresh capture each time, for the program's
 * end on the exit code file.
 */
#include "tmux_driver.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "test_support.h"

namespace kvn::test {

namespace {

// A directory of its own for the server's socket, so that removing it leaves nothing.
std::string MakeSocketDir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/kvn-tmux-XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return templ;
}

std::string TmuxPath() {
  // RunProgram does not search PATH, so full paths are tried; an empty result means that none is
  // executable.
  for (const char* p : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
    if (access(p, X_OK) == 0) return p;
  }
  return {};
}

}  // namespace

bool TmuxDriver::Available() {
  return !TmuxPath().empty();
}

// `dir` must end in "/", as file names are appended to it directly. socket_ and rc_path_ are built
// from socket_dir_, so that member must stay declared before them. A socket directory ending in
// "kvn-tmux-AbC123" gives the file "tmux-exit-code.AbC123".
TmuxDriver::TmuxDriver(const std::string& dir, const std::string& program,
                       const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env, int columns, int rows)
    : socket_dir_(MakeSocketDir()),
      socket_(socket_dir_ + "/socket"),
      dir_(dir),
      // Named after the socket's directory: two drivers in one directory (a second start
      // to compare with) must not read each other's exit code or rewrite each other's
      // script while its shell still reads it.
      rc_path_(dir + "tmux-exit-code." + socket_dir_.substr(socket_dir_.rfind('-') + 1)) {
  // The script sets the environment and keeps the exit code; the pane stays open
  // afterwards so that the last screen can still be read.
  std::ostringstream script;
  // When cd fails the shell ends before a code is written, and WaitForExit returns -1 after its
  // timeout.
  script << "cd " << ShellQuote(dir) << " || exit 99\n";
  for (const auto& [key, value] : env)
    script << "export " << key << "=" << ShellQuote(value) << "\n";
  script << ShellQuote(program);
  for (const auto& a : args) script << " " << ShellQuote(a);
  // mv renames the finished .tmp file, so rc_path_ appears with the number already in it;
  // WaitForExit reads it as soon as it exists.
  script << "\necho $? > " << ShellQuote(rc_path_) << ".tmp && mv " << ShellQuote(rc_path_)
         << ".tmp " << ShellQuote(rc_path_) << "\nexec sleep 600\n";
  // A code left by an earlier run in the same directory must not count as this one's.
  std::remove(rc_path_.c_str());
  const std::string script_path = rc_path_ + ".sh";
  WriteFile(script_path, script.str());
  // tmux reads its configuration when the server starts, so -f is needed in this call alone. -d is
  // needed because the client has no terminal to attach.
  Tmux({"-f", "/dev/null", "new-session", "-d", "-s", "kvn", "-x", std::to_string(columns), "-y",
        std::to_string(rows), "/bin/sh " + script_path});
}

TmuxDriver::~TmuxDriver() {
  // rmdir takes an empty directory only, so the server and the socket have to go first.
  Tmux({"kill-server"});
  unlink(socket_.c_str());
  rmdir(socket_dir_.c_str());
}

std::string TmuxDriver::Tmux(const std::vector<std::string>& args) {
  RunOptions options;
  // Without -S the command would go to the user's default server.
  options.args = {"-S", socket_};
  options.args.insert(options.args.end(), args.begin(), args.end());
  options.env["TERM"] = "xterm-256color";
  const RunResult r = RunProgram(TmuxPath(), options);
  return r.out;
}

void TmuxDriver::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "kvn"};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

void TmuxDriver::SendText(const std::string& text) {
  // -l sends the characters as they are; without it the text "Enter" would press that key.
  Tmux({"send-keys", "-t", "kvn", "-l", text});
}

void TmuxDriver::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "kvn", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxDriver::Screen() {
  std::vector<std::string> rows;
  std::istringstream in(Tmux({"capture-pane", "-p", "-t", "kvn"}));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::string TmuxDriver::ScreenText() {
  return Tmux({"capture-pane", "-p", "-t", "kvn"});
}

std::string TmuxDriver::ScreenWithAttributes() {
  return Tmux({"capture-pane", "-p", "-e", "-t", "kvn"});
}

bool SetsColour(const std::string& captured) {
  for (std::size_t at = captured.find("\x1b["); at != std::string::npos;
       at = captured.find("\x1b[", at + 2)) {
    const std::size_t end = captured.find_first_not_of("0123456789;:", at + 2);
    // A sequence that does not end in "m" moves the cursor or the like and sets no colour.
    if (end == std::string::npos || captured[end] != 'm') continue;
    std::istringstream params(captured.substr(at + 2, end - at - 2));
    for (std::string param; std::getline(params, param, ';');) {
      // An empty parameter means 0, and atoi stops at a ":", so "38:5:1" counts as 38. The ranges
      // leave out 39 and 49, which bring back the terminal's own colours: "1;31" sets a colour,
      // "0;7;39" does not.
      const int n = param.empty() ? 0 : std::atoi(param.c_str());
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) ||
          (n >= 100 && n <= 107))
        return true;
    }
  }
  return false;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  // One last look, for a condition that came true during the final sleep. `done` is thus called at
  // least twice before false is returned, even with a timeout of 0.
  return done();
}

bool TmuxDriver::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeout);
}

bool TmuxDriver::WaitForLine(const std::string& line, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        // -J joins the rows of a wrapped line, so a line longer than the window can still match.
        return HasLine(Tmux({"capture-pane", "-p", "-J", "-t", "kvn"}), line);
      },
      timeout);
}

int TmuxDriver::WaitForExit(std::chrono::milliseconds timeout) {
  if (!WaitUntil([&] { return Exists(rc_path_); }, timeout)) return -1;
  return std::stoi(ReadFile(rc_path_));
}

}  // namespace kvn::test

// The terminal goes away while the selection screen waits for the user (the terminal
// emulator closed, the SSH connection dropped): kelvan ends quietly with 0 and leaves
// the message as the host wrote it.
//
// The real kelvan runs on a pseudo-terminal of the test's own. The hang-up signal goes
// to the session leader only, which ignores it, so kelvan itself sees the hang-up as a
// terminal that reads no more bytes, not as a signal.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::TempDir;

const std::string kMessage = "$KVN-EM /ECHO/TEST\r\nHallo\r\n";

// Starts `program` in the foreground process group of a new pseudo-terminal whose
// session leader ignores the hang-up; returns the leader's pid (its exit status is the
// program's: the exit code, or 128 + the signal that ended it) and the master side.
pid_t StartOnPty(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env, int& master) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t leader = forkpty(&master, nullptr, nullptr, &size);
  if (leader != 0) return leader;
  signal(SIGHUP, SIG_IGN);
  signal(SIGTTOU, SIG_IGN);
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGHUP, SIG_DFL);
    signal(SIGTTOU, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  setpgid(child, child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// Reads the master side until its output holds `text` (true) or 10 seconds pass.
bool WaitForOutput(int master, const std::string& text) {
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<std::size_t>(n));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

// The exit status of `pid` (as StartOnPty reports it), or -1 after 10 seconds.
int WaitForExit(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(TerminalGoneTest, TheScreenEndsQuietlyAndTheMessageStays) {
  TempDir root;
  for (const char* d : {"kelvan", "xp", "home"}) std::filesystem::create_directory(root / d);
  test::WriteFile(root / "kelvan/KELVAN.INI", "UseTagLine = Yes\r\n");
  test::WriteFile(root / "kelvan/KELVAN.TAG", "Erste Tagline\r\n");
  test::WriteFile(root / "xp/MSG.TXT", kMessage);
  int master = -1;
  const pid_t pid =
      StartOnPty(test::BuiltProgram("kelvan"), {root / "xp/MSG.TXT"},
                 {"KELVAN_DIR=" + root / "kelvan/", "HOME=" + root / "home", "XP=" + root / "xp/",
                  "LANG=C.UTF-8", "TERM=xterm", "PATH=/usr/bin:/bin"},
                 master);
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitForOutput(master, "Preview"));
  close(master);  // the terminal is gone
  EXPECT_EQ(WaitForExit(pid), 0);
  EXPECT_EQ(test::ReadFile(root / "xp/MSG.TXT"), kMessage);
  EXPECT_FALSE(test::Exists(root / "xp/ORIGIN.KVN"));
}

}  // namespace
}  // namespace kvn

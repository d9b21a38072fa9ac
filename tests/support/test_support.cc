/*
 * Gives the tests scratch directories and files, runs a program as a child process, and collects
 * its output and the way it ended. RunProgram builds the environment and the arguments, forks, and
 * passes the parent's pipe ends to DrainPipes, which feeds the input and reads until both outputs
 * are closed; then it waits for the child. IsolatedRun fills in the options for such a run, and
 * HasLine searches the text that comes back.
 */
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kvn::test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp fills in the X's in place and wants them at the very
  // end, so the "/" is added after the call.
  std::string templ = std::string(base && *base ? base : "/tmp") + "/kvn-test-XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ + "/";
}

TempDir::~TempDir() {
  // Every file system error goes into ec, so that none is thrown out of the destructor.
  std::error_code ec;
  // Make read-only test directories removable again.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The rights are added before increment steps into the directory, which could not be listed
    // without them; remove_all needs the write right as well.
    if (it->is_directory(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  // The walk yields what lies below path_, not path_ itself.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open leaves the stream in a failed state, so this one check covers it too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives a text with its path, which a failed comparison then shows;
  // an empty file gives "".
  if (!in) return "<missing " + path + ">";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) {
  // Directories and sockets count too; a dangling link does not, as access follows it.
  return access(path.c_str(), F_OK) == 0;
}

namespace {

// Polls both outputs together, so that a child filling one pipe is not held up while the parent
// waits on the other.
void DrainPipes(int in_fd, const std::string& input, int out_fd, int err_fd, RunResult& result) {
  std::size_t written = 0;
  // Without input the pipe is closed at once: a child that reads gets end of file instead of
  // waiting.
  if (input.empty() && in_fd >= 0) {
    close(in_fd);
    in_fd = -1;
  }
  while (out_fd >= 0 || err_fd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      // poll reports POLLHUP unasked, so a pipe closed by the child gets past this line; its read
      // returns 0 and the descriptor is dropped.
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_fd) {
        ssize_t w = write(in_fd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        // A write error, such as EPIPE from a child that closed its input, ends the feeding but
        // not the run.
        if (w < 0 || written == input.size()) {
          close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      char buf[65536];
      ssize_t r = read(fds[i].fd, buf, sizeof buf);
      if (r > 0) {
        (fds[i].fd == out_fd ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
      } else {
        close(fds[i].fd);
        if (fds[i].fd == out_fd)
          out_fd = -1;
        else
          err_fd = -1;
      }
    }
  }
  if (in_fd >= 0) close(in_fd);
}

}  // namespace

RunOptions IsolatedRun(std::vector<std::string> args, const std::string& program_dir,
                       const std::string& home, const std::string& cwd) {
  RunOptions o;
  o.args = std::move(args);
  o.env["KELVAN_DIR"] = program_dir;
  o.env["HOME"] = home;
  o.cwd = cwd;
  return o;
}

RunResult RunProgram(const std::string& program, const RunOptions& options) {
  std::map<std::string, std::string> env;
  env["PATH"] = "/usr/local/bin:/usr/bin:/bin";
  env["LANG"] = "C.UTF-8";
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TMPDIR"})
    if (const char* v = std::getenv(keep)) env[keep] = v;
  for (const auto& [k, v] : options.env) env[k] = v;
  // Comes last, so a name in both env and unset_env is absent.
  for (const auto& k : options.unset_env) env.erase(k);

  std::vector<std::string> env_strings;
  for (const auto& [k, v] : env) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // The pointers lead into env_strings, which must be complete by now: growing it could move the
  // strings. The same holds for arg_strings below.
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_strings{program};
  arg_strings.insert(arg_strings.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int in_pipe[2], out_pipe[2], err_pipe[2];
  // The child's copies of these ends vanish at execve, while the dup2 copies on 0, 1 and 2 stay. A
  // write end of its own input left open would keep it from seeing end of file.
  if (pipe2(in_pipe, O_CLOEXEC) || pipe2(out_pipe, O_CLOEXEC) || pipe2(err_pipe, O_CLOEXEC))
    throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // A failed start shows as an exit code: 126 for the directory, 127 for the program.
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    // SIGXFSZ keeps its default action: the programs must ignore it themselves.
    signal(SIGXFSZ, SIG_DFL);
    if (options.file_size_limit) {
      rlimit lim{static_cast<rlim_t>(*options.file_size_limit),
                 static_cast<rlim_t>(*options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // If the parent kept the write ends of the outputs, its reads would never reach end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  RunResult result;
  signal(SIGPIPE, SIG_IGN);
  DrainPipes(in_pipe[1], options.stdin_text, out_pipe[0], err_pipe[0], result);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      // Ends the quoted part, adds an escaped quote and opens a new part: a'b becomes 'a'\''b'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string BuiltProgram(const std::string& name) {
  return std::string(KVN_BINARY_DIR) + "/" + name;
}

bool HasLine(const std::string& text, const std::string& line) {
  std::size_t start = 0;
  // With <=, an empty text has one empty line, and "a\n" has two lines, "a" and "".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t a = start;
    std::size_t b = end;
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    if (text.compare(a, b - a, line) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kvn::test

// A real terminal for the interactive tests: a private tmux server (no user
// configuration) with one window of a fixed size running one command. Keys go in with
// send-keys, the screen comes back with capture-pane. The server's socket lies in a
// directory of the driver's own; when the driver goes, the server is killed and the
// socket and its directory are removed, so that no run leaves a dead socket behind.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvn::test {

class TmuxDriver {
 public:
  // Starts `program` with `args` in a `columns` x `rows` window, with `env` on top of
  // a minimal environment (PATH, LANG=C.UTF-8, TERM inside tmux). `dir` holds the
  // driver's own files (the start script and the exit code).
  TmuxDriver(const std::string& dir, const std::string& program,
             const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             int columns = 80, int rows = 25);
  ~TmuxDriver();
  TmuxDriver(const TmuxDriver&) = delete;
  TmuxDriver& operator=(const TmuxDriver&) = delete;

  static bool Available();

  // tmux key names ("Enter", "Escape", "M-t", "F10", "IC", "Home") or, with literal,
  // plain text.
  void SendKeys(const std::vector<std::string>& keys);
  void SendText(const std::string& text);
  // Gives the window a new size, as a user dragging the terminal's corner would.
  void Resize(int columns, int rows);

  // The visible screen, one UTF-8 string per row, trailing blanks kept as tmux gives.
  std::vector<std::string> Screen();
  std::string ScreenText();
  // The screen with tmux's escape sequences for the cells' colours and attributes.
  std::string ScreenWithAttributes();

  // Waits until the screen holds `text` (true) or the timeout passes (false).
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until a line of the screen, without the blanks around it, is `line` (true) or
  // the timeout passes (false). A line that the terminal wrapped counts as one.
  bool WaitForLine(const std::string& line,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the command has ended; its exit code, or -1 on timeout.
  int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // The server's socket (gone once the driver is).
  const std::string& SocketPath() const { return socket_; }

 private:
  std::string Tmux(const std::vector<std::string>& args);

  std::string socket_dir_;
  std::string socket_;
  std::string dir_;
  std::string rc_path_;
};

// True when the SGR sequences of a ScreenWithAttributes capture set a colour (a
// foreground or background other than the terminal's own); bold or reverse alone are no
// colour.
bool SetsColour(const std::string& captured);

// Polls `done` until it holds (true) or the timeout passes (false).
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace kvn::test

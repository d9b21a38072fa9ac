// The progress line on a terminal (a pseudo-terminal here) and elsewhere.
#include "tearline/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fixed_clock.h"

namespace kvn {
namespace {

// Everything the terminal has received so far.
std::string Drain(int master) {
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(master, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  return text;
}

TEST(ProgressTest, OnATerminalRedrawnInPlaceOncePerHundredth) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);  // no LF to CR LF: the bytes as written
  ::tcsetattr(slave, TCSANOW, &raw);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  std::FILE* out = ::fdopen(slave, "w");
  ASSERT_NE(out, nullptr);
  {
    Console console(out, stdin);
    ASSERT_TRUE(console.IsTerminal());
    FixedClock clock(DateTime{1997, 3, 5, 9, 4, 7, 0});
    ProgressLine line;
    ShowMailProgress(line, console, clock, 1);
    ShowMailProgress(line, console, clock, 2);  // the same hundredth: not drawn
    EXPECT_EQ(Drain(master), "Bearbeite Mail Nr: 1");
    clock.Set(DateTime{1997, 3, 5, 9, 4, 7, 1});
    ShowMailProgress(line, console, clock, 3);
    EXPECT_EQ(Drain(master), "\rBearbeite Mail Nr: 3");
    ShowMailProgress(line, console, clock, 4);
    EndMailProgress(line, console);  // the last number is always shown
    EXPECT_EQ(Drain(master), "\rBearbeite Mail Nr: 4\n");
  }
  std::fclose(out);
  ::close(master);
}

TEST(ProgressTest, ElsewhereOnlyTheLineAsItStandsAtTheEnd) {
  std::FILE* out = std::tmpfile();
  {
    Console console(out, stdin);
    FixedClock clock(DateTime{});
    ProgressLine line;
    EndMailProgress(line, console);  // no stamped mail: no line
    for (std::uint64_t n = 1; n <= 500; ++n) ShowMailProgress(line, console, clock, n);
    EndMailProgress(line, console);
    console.Flush();
  }
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(out);
  EXPECT_EQ(text, "Bearbeite Mail Nr: 500\n");
}

}  // namespace
}  // namespace kvn

// The message and ORIGIN.KVN: the real kelvan, traced by strace, renames ORIGIN.KVN and
// then the message with no flush or other write between them, and flushes each folder
// once after both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace kvn {
namespace {

TEST(RenameOrderTest, OriginAndMessageAreRenamedBackToBack) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace fehlt";
  test::TempDir prog, home, xp, work;
  test::WriteFile(prog / "KELVAN.INI", "FastRunEM = Yes\r\n");
  test::WriteFile(prog / "KELVAN.ORG", "Ein Origin\r\n");
  test::WriteFile(xp / "ORIGIN.KVN", "Alter Origin\r\n");
  test::WriteFile(work / "MSG.TXT", "$KVN-EM /ECHO/TEST\r\nText\r\n");
  test::RunOptions o = test::IsolatedRun({}, prog.path(), home.path(), work.path());
  o.env["XP"] = xp.path();
  // The leak check cannot run under a tracer.
  o.env["ASAN_OPTIONS"] = "detect_leaks=0";
  const std::string trace = work / "trace";
  o.args = {"-f",
            "-qq",
            "-o",
            trace,
            "-e",
            "trace=rename,renameat,renameat2,fsync,fdatasync,write",
            test::BuiltProgram("kelvan"),
            "MSG.TXT"};
  const test::RunResult r = test::RunProgram("/usr/bin/strace", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(test::ReadFile(xp / "ORIGIN.KVN"), "Ein Origin\r\n");

  // The calls from the first rename on, by name.
  std::vector<std::string> calls;
  std::istringstream lines(test::ReadFile(trace));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t name = line.find_first_not_of("0123456789 ");
    const std::string call = line.substr(name, line.find('(', name) - name);
    if (call.starts_with("rename")) {
      calls.push_back(line.find("ORIGIN.KVN") != std::string::npos ? "rename ORIGIN.KVN"
                      : line.find("MSG.TXT") != std::string::npos  ? "rename MSG.TXT"
                                                                   : "rename other");
    } else if (!calls.empty()) {
      calls.push_back(call);
    }
  }
  ASSERT_GE(calls.size(), 4u) << test::ReadFile(trace);
  EXPECT_EQ(calls[0], "rename ORIGIN.KVN");
  EXPECT_EQ(calls[1], "rename MSG.TXT");
  // Then the two folders, once each.
  EXPECT_EQ(calls[2], "fsync");
  EXPECT_EQ(calls[3], "fsync");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "fsync"), 2) << test::ReadFile(trace);
}

}  // namespace
}  // namespace kvn

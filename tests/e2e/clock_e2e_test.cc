// The real kelvan under faketime, as users and packagers test time: the stardate and the
// log's stamp are those of the moment the clock is set to, even on the first second of a
// year.
#include <cstdlib>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::TempDir;

constexpr const char* kFaketime = "/usr/bin/faketime";
// The clock starts there as the program starts and runs on from it.
constexpr const char* kNewYear = "@2027-01-01 00:00:00";

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::Exists(kFaketime)) GTEST_SKIP() << "faketime fehlt (scripts/install-deps.sh)";
  }
  // kelvan with `args`, its clock set to `moment` (local time of TZ=UTC).
  test::RunResult KelvanAt(const std::string& moment, std::vector<std::string> args) {
    RunOptions o;
    o.args = {"-f", moment, test::BuiltProgram("kelvan")};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.env["KELVAN_DIR"] = prog_.path();
    o.env["HOME"] = home_.path();
    o.env["XP"] = xp_.path();
    o.env["TZ"] = "UTC";
    // Only the clock is under test: faketime leaves the files' own times alone.
    o.env["NO_FAKE_STAT"] = "1";
    // faketime comes in by LD_PRELOAD, before the sanitizer's runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    o.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    o.cwd = work_.path();
    return test::RunProgram(kFaketime, o);
  }

  TempDir prog_, home_, xp_, work_;
};

TEST_F(ClockTest, StardateOfTheFirstMinuteOfTheYear) {
  test::WriteFile(prog_ / "KELVAN.INI", "FastRunEM = Yes\r\n");
  test::WriteFile(prog_ / "KELVAN.SIG", "#SIGNATUR Privat\r\nSternzeit $STARDATE\r\n#END\r\n");
  test::WriteFile(work_ / "MSG.TXT", "$KVN-EM /ECHO/TEST\r\nHallo $STARDATE\r\n");
  const auto r = KelvanAt(kNewYear, {"MSG.TXT"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // 1 January 2027, 00:00; the minute before would give 3449.99.
  EXPECT_EQ(test::ReadFile(work_ / "MSG.TXT").substr(0, 37),
            "Hallo 3450.00\r\nSternzeit 3450.00\r\n...");
}

TEST_F(ClockTest, LogStampOfTheFirstSecondOfTheYear) {
  const std::string body = "Hi\r\n--- Host 1.0\r\n";
  test::WriteFile(work_ / "PUFFER", "EMP: /BOARD/TEST\r\nLEN: " + std::to_string(body.size()) +
                                        "\r\nMAILER: Host 1.0\r\n\r\n" + body);
  const auto r = KelvanAt(kNewYear, {"PUFFER", "/TL/LOG"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string log = test::ReadFile(prog_ / "KELVAN.LOG");
  EXPECT_EQ(log.substr(0, log.find("\r\n")),
            "\x8E"
            "nderungen im Pollpaket PUFFER am 1.1.2027 00:00:00");
}

}  // namespace
}  // namespace kvn

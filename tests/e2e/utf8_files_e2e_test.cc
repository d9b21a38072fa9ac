// The user's files written in UTF-8 by a Linux editor: the real kelvan turns them into the
// CP437 text of the replacement table on the way into the message, ORIGIN.KVN and the
// poll buffer, and answers a UTF-8 message in UTF-8. Files of older Linux systems are
// read in the single-byte charset that Charset names.
#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// Each test starts with its own program directory of UTF-8 files, written by the constructor
// before the test body, which may overwrite some of them.
class Utf8FilesTest : public ::testing::Test {
 protected:
  Utf8FilesTest() {
    test::WriteFile(prog_ / "KELVAN.INI", "FastRunEM = Yes\r\n");
    // The literal breaks before the e because a \x escape takes in each hex digit that follows, so
    // \x9Fe would be a single escape.
    test::WriteFile(prog_ / "KELVAN.SIG",
                    "#SIGNATUR Privat\nGr\xC3\xBC\xC3\x9F"
                    "e \xE2\x80\x94 Hans\n#END\n");
    // CP437 has ö but lacks the curly quotes, the ellipsis and the euro sign, so this line needs
    // both plain conversion and replacement.
    test::WriteFile(prog_ / "KELVAN.TAG",
                    "\xE2\x80\x9ESch\xC3\xB6n\xE2\x80\x9C \xE2\x80\xA6 \xE2\x82\xAC\n");
    test::WriteFile(prog_ / "KELVAN.ORG",
                    "Punkt \xC2\xA9 Stra\xC3\x9F"
                    "e\n");
    test::WriteFile(prog_ / "KELVAN.TEA",
                    "\xE2\x80\x9EKelvane\xE2\x80\x9C \xE2\x80\x93 sch\xC3\xB6n\n");
  }
  test::RunResult Kelvan(std::vector<std::string> args) {
    RunOptions o;
    o.args = std::move(args);
    o.env["KELVAN_DIR"] = prog_.path();
    o.env["HOME"] = home_.path();
    o.env["XP"] = xp_.path();
    o.cwd = work_.path();
    return RunProgram(test::BuiltProgram("kelvan"), o);
  }

  TempDir prog_, home_, xp_, work_;
};

TEST_F(Utf8FilesTest, MessageAndOriginFileGetTheTablesText) {
  struct Case {
    const char* what;
    std::string message;
    std::string finished;
    std::string origin;
  } cases[] = {
      {"cp437 message", "$KVN-EM /ECHO/TEST\r\nHallo\r\n",
       "Hallo\r\nGr\x81\xE1"
       "e - Hans\r\n... \"Sch\x94n\" ... EUR",
       "Punkt (c) Stra\xE1"
       "e\r\n"},
      {"utf-8 message", "$KVN-EM /ECHO/TEST\nSch\xC3\xB6n\n",
       "Sch\xC3\xB6n\nGr\xC3\xBC\xC3\x9F"
       "e - Hans\n... \"Sch\xC3\xB6n\" ... EUR",
       "Punkt (c) Stra\xC3\x9F"
       "e\n"},
  };
  for (const auto& c : cases) {
    test::WriteFile(work_ / "MSG.TXT", c.message);
    const auto r = Kelvan({"MSG.TXT"});
    ASSERT_EQ(r.exit_code, 0) << c.what << r.err;
    EXPECT_EQ(test::ReadFile(work_ / "MSG.TXT"), c.finished) << c.what;
    EXPECT_EQ(test::ReadFile(xp_ / "ORIGIN.KVN"), c.origin) << c.what;
  }
}

TEST_F(Utf8FilesTest, PollBufferGetsTheTearlineInCp437) {
  const std::string body = "Hi all\r\n--- Host 1.0\r\n * Origin: Home\r\n";
  test::WriteFile(work_ / "PUFFER", "EMP: /BOARD/TEST\r\nLEN: " + std::to_string(body.size()) +
                                        "\r\nMAILER: Host 1.0\r\n\r\n" + body);
  const auto r = Kelvan({"PUFFER", "/TL"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // LEN counts bytes: the new tearline has 21 instead of 12, so 39 grows to 48. An ö left in UTF-8
  // would make it 49.
  const std::string stamped = "Hi all\r\n--- \"Kelvane\" - sch\x94n\r\n * Origin: Home\r\n";
  EXPECT_EQ(test::ReadFile(work_ / "PUFFER"),
            "EMP: /BOARD/TEST\r\nMAILER: Host 1.0 KVN 1.52 Pro\r\nLEN: " +
                std::to_string(stamped.size()) + "\r\n\r\n" + stamped);
}

// With this setting the em dash and the umlauts stay the same bytes and nothing is replaced. Both
// program files written here overwrite those from the constructor.
TEST_F(Utf8FilesTest, CharsetCp437ReadsTheBytesAsTheyAre) {
  test::WriteFile(prog_ / "KELVAN.INI", "FastRunEM = Yes\r\nCharset = cp437\r\n");
  test::WriteFile(prog_ / "KELVAN.TAG", "Sch\xC3\xB6n\n");
  test::WriteFile(work_ / "MSG.TXT", "$KVN-EM /ECHO/TEST\r\nHallo\r\n");
  ASSERT_EQ(Kelvan({"MSG.TXT"}).exit_code, 0);
  EXPECT_EQ(test::ReadFile(work_ / "MSG.TXT"),
            "Hallo\r\nGr\xC3\xBC\xC3\x9F"
            "e \xE2\x80\x94 Hans\r\n... Sch\xC3\xB6n");
}

// A UTF-8 marker line names its board with umlauts; the KELVAN.MAK line of that board,
// in either encoding, chooses the tagline.
TEST_F(Utf8FilesTest, AUtf8MarkerLineFindsItsBoardsMacroLine) {
  test::WriteFile(prog_ / "KELVAN.TAG", "Erste\nZweite\n");
  for (const std::string mak : {"A=/ECHO/M\x9A"
                                "NCHEN;S=0;T=2;O=0;\r\n",
                                "A=/ECHO/M\xC3\x9C"
                                "NCHEN;S=0;T=2;O=0;\n"}) {
    SCOPED_TRACE(mak);
    test::WriteFile(prog_ / "KELVAN.MAK", mak);
    test::WriteFile(work_ / "MSG.TXT",
                    "$KVN-EM /ECHO/M\xC3\x9C"
                    "NCHEN\nGr\xC3\xBC\xC3\x9F"
                    "e\n");
    const auto r = Kelvan({"MSG.TXT"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(test::ReadFile(work_ / "MSG.TXT"),
              "Gr\xC3\xBC\xC3\x9F"
              "e\nGr\xC3\xBC\xC3\x9F"
              "e - Hans\n... Zweite");
  }
}

// Charset = Latin-1 reads every file but KELVAN.INI so: the signature, tagline and origin
// files and the host's box file.
TEST_F(Utf8FilesTest, CharsetLatin1ReadsEveryFileSo) {
  test::WriteFile(prog_ / "KELVAN.INI",
                  "FastRunNM = Yes\r\nSetNMOrigin = Yes\r\nCharset = Latin-1\r\n"
                  "; Gr\xC3\xBC\xC3\x9F"
                  "e\r\n");
  test::WriteFile(prog_ / "KELVAN.NMS",
                  "#SIGNATUR K\xF6ln\nGr\xFC\xDF"
                  "e\n#END\n");
  test::WriteFile(prog_ / "KELVAN.TAG", "Sch\xF6n\n");
  test::WriteFile(prog_ / "KELVAN.ORG",
                  "Stra\xDF"
                  "e\n");
  test::WriteFile(xp_ / "POINT.BFG", "Boxname=2:2457/400 K\xF6ln\nPointname=12\n");
  test::WriteFile(work_ / "MSG.TXT", "$KVN-NM /PM\r\nHallo\r\n");
  const auto r = Kelvan({"MSG.TXT"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(test::ReadFile(work_ / "MSG.TXT"),
            "Hallo\r\nGr\x81\xE1"
            "e\r\n... Sch\x94n\r\n * Origin: Stra\xE1"
            "e (2:2457/400 K\x94ln.12)\r\n");
}

}  // namespace
}  // namespace kvn

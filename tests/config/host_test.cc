/*
 * Tests how the program learns what kind of mail it has been given. ReadHostAndMarker takes the
 * host directory from the environment variable XP, reads the message and stores its marker line
 * and mail type in HostState; ApplyFastRunOff then adjusts the mail type and the fast run settings
 * by that line. The outcome tells a bad directory, a message without a marker and one that cannot
 * be read apart.
 */
#include "config/host.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"

namespace kvn {
namespace {

TEST(MarkerTest, MailTypeAndFastRunOff) {
  struct Case {
    const char* line;
    MailType type;          // after reading
    // Differs from `type` when an OFF marker names the other kind: "$KVN-NM $KVN-EM-OFF" is read
    // as netmail, then becomes echomail. With both OFF markers the netmail one wins, and the fast
    // run for echomail stays on.
    MailType after_off;     // after ApplyFastRunOff
    bool fast_nm, fast_em;  // with both configured on
  } cases[] = {
      {"$KVN-NM", MailType::Netmail, MailType::Netmail, true, true},
      {"$kvn-em /ECHO/TALK", MailType::Echomail, MailType::Echomail, true, true},
      {"$KVN-EM $KVN-NM", MailType::Netmail, MailType::Netmail, true, true},
      {"$KVN-NM-OFF", MailType::Netmail, MailType::Netmail, false, true},
      {"$KVN-EM-OFF", MailType::Echomail, MailType::Echomail, true, false},
      {"$KVN-NM $KVN-EM-OFF", MailType::Netmail, MailType::Echomail, true, false},
      {"$KVN-NM-OFF $KVN-EM-OFF", MailType::Netmail, MailType::Netmail, false, true},
      {"Hallo Welt", MailType::NoMarker, MailType::NoMarker, true, true},
  };
  for (const auto& c : cases) {
    HostState host;
    host.MarkerLine = c.line;
    host.mail_type = MailTypeOfMarker(c.line);
    EXPECT_EQ(host.mail_type, c.type) << c.line;
    // Fresh settings with both switches on, so a cleared one can come from the marker alone.
    Settings s;
    s.FastRunNM = s.FastRunEM = true;
    ApplyFastRunOff(host, s);
    EXPECT_EQ(host.mail_type, c.after_off) << c.line;
    EXPECT_EQ(s.FastRunNM, c.fast_nm) << c.line;
    EXPECT_EQ(s.FastRunEM, c.fast_em) << c.line;
  }
}

// 75 blanks leave room for five characters, so "$KVN-EM" is cut to "$KVN-" and is no marker any
// more.
TEST(MarkerTest, OnlyTheFirst80CharactersCount) {
  EXPECT_EQ(MarkerLineOf(std::string(75, ' ') + "$KVN-EM\r\nnext"), std::string(75, ' ') + "$KVN-");
  EXPECT_EQ(MailTypeOfMarker(MarkerLineOf(std::string(75, ' ') + "$KVN-EM")), MailType::NoMarker);
  EXPECT_EQ(MarkerLineOf("$KVN-NM x\nbody"), "$KVN-NM x");
}

// The marker line is read in the encoding the line shows, and its 80 characters are
// characters, not bytes: a UTF-8 board name with umlauts is the CP437 text KELVAN.MAK
// gives it.
TEST(MarkerTest, Utf8MarkerLinesAreDecoded) {
  // 75 ü are 75 characters but 150 bytes, which tells a limit in characters from one in bytes.
  const std::string umlauts_utf8 = [] {
    std::string s;
    for (int i = 0; i < 75; ++i) s += "\xC3\xBC";
    return s;
  }();
  struct Case {
    const char* what;
    std::string text;
    std::string marker;
  } cases[] = {
      {"utf-8 board name",
       "$KVN-EM /ECHO/M\xC3\x9C"
       "NCHEN\nText \x94\n",
       "$KVN-EM /ECHO/M\x9A"
       "NCHEN"},
      {"byte-order mark", "\xEF\xBB\xBF$KVN-EM /ECHO/K\xC3\xB6ln\r\n", "$KVN-EM /ECHO/K\x94ln"},
      {"cp437 stays as it is",
       "$KVN-EM /ECHO/M\x9A"
       "NCHEN\r\n",
       "$KVN-EM /ECHO/M\x9A"
       "NCHEN"},
      {"80 characters of 150 bytes", umlauts_utf8 + "$KVN-EM\n", std::string(75, '\x81') + "$KVN-"},
      {"a long utf-8 line is cut where a character starts",
       std::string(79, 'x') + umlauts_utf8 + "\n", std::string(79, 'x') + "\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkerLineOf(c.text), c.marker) << c.what;
}

class ReadHostAndMarkerTest : public ::testing::Test {
 protected:
  // XP belongs to the whole process and would otherwise reach the next test.
  void TearDown() override { unsetenv("XP"); }
  test::TempDir dir_;
};

TEST_F(ReadHostAndMarkerTest, BadXpIsNoHostDir) {
  test::WriteFile(dir_ / "file", "$KVN-NM\r\n");
  // FILE stands for the path of a regular file, which is known only at run time.
  for (const char* xp : {"", "/no/such/dir", "FILE"}) {
    std::string value = std::string(xp) == "FILE" ? dir_ / "file" : xp;
    setenv("XP", value.c_str(), 1);
    HostState host;
    EXPECT_EQ(ReadHostAndMarker(host, dir_ / "file"), HostOutcome::NoHostDir) << value;
    // The value is stored even when it is refused as a directory.
    EXPECT_EQ(host.HostDir, value);
  }
  unsetenv("XP");
  HostState host;
  EXPECT_EQ(ReadHostAndMarker(host, dir_ / "file"), HostOutcome::NoHostDir);
}

TEST_F(ReadHostAndMarkerTest, ReadsMarkerAndKeepsXpAsWritten) {
  setenv("XP", dir_.path().c_str(), 1);
  test::WriteFile(dir_ / "msg", "$Kvn-Em /ECHO/TALK\r\nbody\r\n");
  HostState host;
  EXPECT_EQ(ReadHostAndMarker(host, dir_ / "msg"), HostOutcome::Ok);
  EXPECT_EQ(host.HostDir, dir_.path());
  EXPECT_EQ(host.MarkerLine, "$Kvn-Em /ECHO/TALK");
  EXPECT_EQ(host.mail_type, MailType::Echomail);
  test::WriteFile(dir_ / "plain", "Hallo\r\n");
  // An empty path counts as a message without a marker, not as an unreadable one.
  for (const std::string& message : {dir_ / "plain", std::string()})
    EXPECT_EQ(ReadHostAndMarker(host, message), HostOutcome::NoMarker) << message;
  // A message named but not there is told apart, with the reason.
  struct {
    std::string message;
    // The errno of the failure: ENOENT for a missing file, EISDIR for a directory.
    int error;
  } unreadable[] = {{dir_ / "missing", ENOENT}, {dir_.path(), EISDIR}};
  // The host is reused, so each call has to set the error anew.
  for (const auto& c : unreadable) {
    EXPECT_EQ(ReadHostAndMarker(host, c.message), HostOutcome::MessageUnreadable) << c.message;
    EXPECT_EQ(host.message_error, c.error) << c.message;
  }
}

}  // namespace
}  // namespace kvn

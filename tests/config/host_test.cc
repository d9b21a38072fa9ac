/*
 * Tests how the mail type is found from the first line of a message and the host directory from
 * the environment variable XP. MarkerLineOf cuts out the line, MailTypeOfMarker classifies it, and
 * ApplyFastRunOff then reads the stored line again for the -OFF forms, which can change both the
 * Settings and the mail type. ReadHostAndMarker joins the directory check and the marker reading
 * and reports which of them failed.
 */
#include "config/host.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

TEST(MarkerTest, MailTypeAndFastRunOff) {
  struct Case {
    const char* line;
    MailType type;          // after reading
    // Differs from `type` in one case: with "$KVN-NM $KVN-EM-OFF" the netmail marker wins at
    // first, then the echomail -OFF makes it Echomail. If both carry -OFF, only netmail is handled
    // and fast_em stays on.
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
    // Has to be checked before ApplyFastRunOff, which may overwrite mail_type.
    EXPECT_EQ(host.mail_type, c.type) << c.line;
    Settings s;
    s.FastRunNM = s.FastRunEM = true;
    ApplyFastRunOff(host, s);
    EXPECT_EQ(host.mail_type, c.after_off) << c.line;
    EXPECT_EQ(s.FastRunNM, c.fast_nm) << c.line;
    EXPECT_EQ(s.FastRunEM, c.fast_em) << c.line;
  }
}

TEST(MarkerTest, OnlyTheFirst80CharactersCount) {
  // 75 blanks leave room for 5 characters, so "$KVN-EM" shrinks to "$KVN-" and no longer counts as
  // a marker.
  EXPECT_EQ(MarkerLineOf(std::string(75, ' ') + "$KVN-EM\r\nnext"), std::string(75, ' ') + "$KVN-");
  EXPECT_EQ(MailTypeOfMarker(MarkerLineOf(std::string(75, ' ') + "$KVN-EM")), MailType::NoMarker);
  EXPECT_EQ(MarkerLineOf("$KVN-NM x\nbody"), "$KVN-NM x");
}

class ReadHostAndMarkerTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a value left in XP would reach later tests.
  void TearDown() override { unsetenv("XP"); }
  test::TempDir dir_;
};

TEST_F(ReadHostAndMarkerTest, BadXpIsNoHostDir) {
  test::WriteFile(dir_ / "file", "$KVN-NM\r\n");
  for (const char* xp : {"", "/no/such/dir", "FILE"}) {
    // "FILE" stands for a path known only at run time: an existing regular file, which is no
    // directory either.
    std::string value = std::string(xp) == "FILE" ? dir_ / "file" : xp;
    setenv("XP", value.c_str(), 1);
    HostState host;
    EXPECT_EQ(ReadHostAndMarker(host, dir_ / "file"), HostOutcome::NoHostDir) << value;
    // HostDir is filled in even when the check fails.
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
  // A message that is plain, missing, a directory or unnamed gives the same outcome. `host` still
  // holds the echomail marker from above, and that must not count for these messages.
  for (std::string message : {dir_ / "plain", dir_ / "missing", dir_.path(), std::string()})
    EXPECT_EQ(ReadHostAndMarker(host, message), HostOutcome::NoMarker) << message;
}

}  // namespace
}  // namespace kvn

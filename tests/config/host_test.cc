#include "config/host.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

TEST(MarkerTest, MailTypeAndFastRunOff) {
  struct Case {
    const char* line;
    MailType type;          // after reading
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
    Settings s;
    s.FastRunNM = s.FastRunEM = true;
    ApplyFastRunOff(host, s);
    EXPECT_EQ(host.mail_type, c.after_off) << c.line;
    EXPECT_EQ(s.FastRunNM, c.fast_nm) << c.line;
    EXPECT_EQ(s.FastRunEM, c.fast_em) << c.line;
  }
}

TEST(MarkerTest, OnlyTheFirst80CharactersCount) {
  EXPECT_EQ(MarkerLineOf(std::string(75, ' ') + "$KVN-EM\r\nnext"), std::string(75, ' ') + "$KVN-");
  EXPECT_EQ(MailTypeOfMarker(MarkerLineOf(std::string(75, ' ') + "$KVN-EM")), MailType::NoMarker);
  EXPECT_EQ(MarkerLineOf("$KVN-NM x\nbody"), "$KVN-NM x");
}

class ReadHostAndMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = std::tmpfile();
    in_ = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(out_);
    std::fclose(in_);
    unsetenv("XP");
  }
  std::string Output() {
    std::fflush(out_);
    std::rewind(out_);
    char buf[256] = {};
    return std::string(buf, std::fread(buf, 1, sizeof buf, out_));
  }
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  test::TempDir dir_;
};

TEST_F(ReadHostAndMarkerTest, BadXpShowsTheMessageAndEnds) {
  for (const char* xp : {"", "/no/such/dir", "FILE"}) {
    std::string value = std::string(xp) == "FILE" ? dir_ / "file" : xp;
    test::WriteFile(dir_ / "file", "");
    setenv("XP", value.c_str(), 1);
    Console console(out_, in_);
    HostState host;
    try {
      ReadHostAndMarker(host, dir_ / "file", console);
      ADD_FAILURE() << "no exit for XP=" << value;
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.exit_code, 0);
    }
  }
  EXPECT_NE(Output().find("Umgebungsvariable XP nicht gesetzt - Enter zum Beenden\n"),
            std::string::npos);
}

TEST_F(ReadHostAndMarkerTest, ReadsMarkerAndKeepsXpAsWritten) {
  setenv("XP", dir_.path().c_str(), 1);
  Console console(out_, in_);
  test::WriteFile(dir_ / "msg", "$Kvn-Em /ECHO/TALK\r\nbody\r\n");
  HostState host;
  EXPECT_TRUE(ReadHostAndMarker(host, dir_ / "msg", console));
  EXPECT_EQ(host.HostDir, dir_.path());
  EXPECT_EQ(host.MarkerLine, "$Kvn-Em /ECHO/TALK");
  EXPECT_EQ(host.mail_type, MailType::Echomail);
  test::WriteFile(dir_ / "plain", "Hallo\r\n");
  EXPECT_FALSE(ReadHostAndMarker(host, dir_ / "plain", console));
  EXPECT_FALSE(ReadHostAndMarker(host, dir_ / "missing", console));
  EXPECT_FALSE(ReadHostAndMarker(host, "", console));
  EXPECT_EQ(Output(), "");
}

}  // namespace
}  // namespace kvn

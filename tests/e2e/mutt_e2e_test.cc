// Kelvane under a real mail program: mutt composes a mail, "y" sends it to a $sendmail
// script that stores it, once with kelvan --signature as the signature command and once
// with kelvan-edit --draft as the editor.
#include <sys/stat.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn {
namespace {

using test::TempDir;

class MuttTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
    if (std::system("command -v mutt >/dev/null 2>&1") != 0) GTEST_SKIP() << "mutt fehlt";
    test::WriteFile(dir_ / "KELVAN.INI", "FastRunNM = No\n");
    test::WriteFile(dir_ / "KELVAN.NMS", "#SIGNATUR Privat\nGrüße von Hans\n#END\n");
    test::WriteFile(dir_ / "KELVAN.TAG", "Die einzige Tagline\n");
    Script("sendmail", "cat > '" + work_ / "sent" + "'\n");
    Script("body", "printf 'Hallo Welt.\\n' >> \"$1\"\n");
  }
  void Script(const std::string& name, const std::string& body) {
    test::WriteFile(work_ / name, "#!/bin/sh\n" + body);
    ::chmod((work_ / name).c_str(), 0755);
  }
  // mutt with nothing of the tester's own configuration, sending to the script.
  std::string Muttrc(const std::string& lines) {
    std::string rc = work_ / "muttrc";
    test::WriteFile(rc, "set sendmail=\"" + work_ / "sendmail" + "\"\n" + "set folder=\"" +
                            work_.path() + "\"\n" +
                            "set record=\"\"\nset copy=no\nset hostname=example.org\n" +
                            "set from=\"hans@example.org\"\nset use_from=yes\n" +
                            "set charset=\"utf-8\"\nset send_charset=\"utf-8\"\n" +
                            "unset wait_key\nset sleep_time=0\n" + lines);
    return rc;
  }
  // Composes one mail to an address, sends it with "y" and returns what was stored.
  std::string SendOne(const std::string& muttrc, bool dialog) {
    const std::string path =
        std::string(KVN_BINARY_DIR) + ":" + KVN_SOURCE_DIR + "/src/hooks:" + std::getenv("PATH");
    test::TmuxDriver tmux(work_.path(), "mutt",
                          {"-n", "-F", muttrc, "-s", "Test", "liste@lists.example"},
                          {{"KELVAN_DIR", dir_.path()},
                           {"HOME", home_.path()},
                           {"PATH", path},
                           {"EDITOR", work_ / "body"},
                           {"MAIL", work_ / "spool"}});
    // mutt asks for the recipient and the subject it was given; Enter keeps them.
    EXPECT_TRUE(tmux.WaitForText("To: liste@lists.example")) << tmux.ScreenText();
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.WaitForText("Subject: Test")) << tmux.ScreenText();
    tmux.SendKeys({"Enter"});
    if (dialog) {
      EXPECT_TRUE(tmux.WaitForText("Signatur-Preview")) << tmux.ScreenText();
      tmux.SendKeys({"Enter"});
    }
    EXPECT_TRUE(tmux.WaitForText("y:Send")) << tmux.ScreenText();
    tmux.SendKeys({"y"});
    EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.ScreenText();
    return test::Exists(work_ / "sent") ? test::ReadFile(work_ / "sent") : "";
  }

  TempDir dir_, home_, work_;
};

TEST_F(MuttTest, TheSignatureCommandGivesMuttsMailKelvanesPick) {
  const std::string mail =
      SendOne(Muttrc("set editor=\"" + work_ / "body" + "\"\n" +
                     "set signature=\"kelvan --signature|\"\nset sig_dashes=yes\n"),
              false);
  // mutt puts the signature into the draft before its editor writes the body.
  EXPECT_NE(mail.find("\n\n-- \nGrüße von Hans\n... Die einzige Tagline\n"), std::string::npos)
      << mail;
}

TEST_F(MuttTest, TheEditorHookOpensTheDialogOnMuttsDraft) {
  const std::string mail =
      SendOne(Muttrc("set editor=\"kelvan-edit --draft\"\nset edit_headers=yes\n"
                     "unset signature\n"),
              true);
  EXPECT_NE(mail.find("Hallo Welt.\n-- \nGrüße von Hans\n... Die einzige Tagline\n"),
            std::string::npos)
      << mail;
  EXPECT_NE(mail.find("To: liste@lists.example"), std::string::npos) << mail;
}

}  // namespace
}  // namespace kvn

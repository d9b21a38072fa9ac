// examples/demo.sh in a real terminal: it says which key ends the screen, opens it on
// the sample echomail, and after OK shows the stamped poll buffer, ORIGIN.KVN and, last
// and whole, the finished message.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn {
namespace {

using test::TempDir;
using test::TmuxDriver;

TEST(Demo, ShowsTheWholeJobInOneRun) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  TempDir dir;
  // A tall window, so the whole report after the screen stays visible.
  TmuxDriver tmux(dir.path(), "/bin/bash",
                  {std::string(KVN_SOURCE_DIR) + "/examples/demo.sh", KVN_BINARY_DIR},
                  {{"TMPDIR", dir.path()}}, 80, 60);
  ASSERT_TRUE(
      tmux.WaitForText("Enter dr\xC3\xBC"
                       "cken"))
      << tmux.ScreenText();
  EXPECT_TRUE(test::HasLine(tmux.ScreenText(),
                            "Beenden: K oder Enter schreibt die Nachricht, Esc beendet "
                            "ohne zu schreiben."))
      << tmux.ScreenText();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("KELVANE[tm] V1.52 Pro")) << tmux.ScreenText();
  ASSERT_TRUE(tmux.WaitForText("Signatur-Preview")) << tmux.ScreenText();
  tmux.SendKeys({"K"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.ScreenText();
  const std::string screen = tmux.ScreenText();
  // The board macro of /ECHO/KELVANE gives the first block and the second tagline.
  EXPECT_NE(screen.find("Tsch\xC3\xBC\xC3\x9F,\n   Hans\n... *Carpe diem.*"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("ORIGIN.KVN f\xC3\xBCr den Host:\nHans' Point in K\xC3\xB6ln"),
            std::string::npos)
      << screen;
  EXPECT_TRUE(test::HasLine(screen, "Mails bearbeitet: 2/3")) << screen;
  EXPECT_TRUE(test::HasLine(screen, "MAILER: CrossPoint 3.11 KVN 1.52 Pro")) << screen;
  // The message is the last thing shown, from its first line to its end.
  ASSERT_TRUE(test::HasLine(screen, "Die fertige Nachricht (XP/ECHO.MSG):")) << screen;
  const std::size_t head = screen.find("Die fertige Nachricht (XP/ECHO.MSG):");
  EXPECT_GT(head, screen.find("MAILER: CrossPoint 3.11 KVN 1.52 Pro")) << screen;
  EXPECT_GT(screen.find("ich habe Kelvane ausprobiert"), head) << screen;
  EXPECT_GT(screen.find("... *Carpe diem.*"), head) << screen;
}

}  // namespace
}  // namespace kvn

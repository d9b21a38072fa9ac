// The whole selection screen on the headless backend: the application with its title
// and status line, the dialog, its commands and idle duties, on real files in a
// temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/tv/tv.h"
#include "test_support.h"
#include "ui/selection_app.h"

namespace kvn {
namespace {

using namespace kvn::tv;
using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const std::string kBody = "Hallo,\r\nTest.\r\n";

class SelectionScreenTest : public ::testing::Test {
 protected:
  SelectionScreenTest() : clock(DateTime{1997, 3, 5, 9, 4, 7, 0}) {
    std::filesystem::create_directory(root / "xp");
    WriteFile(prog() + "KELVAN.SIG",
              "#SIGNATUR Normal\r\nGruss\r\nHans\r\n#END\r\n#SIGNATUR Kurz\r\n-- H.\r\n#END\r\n");
    WriteFile(prog() + "KELVAN.NMS", "#SIGNATUR Netz\r\nCiao\r\n#END\r\n");
    WriteFile(prog() + "KELVAN.TAG", "Tag eins\r\nTag zwei\r\nTag drei\r\n");
    WriteFile(prog() + "KELVAN.ORG", "Origin eins\r\nOrigin zwei\r\n");
    WriteFile(xp() + "BOX.BFG", "Boxname=2:2457/400\r\nPointname=12\r\n");
    host.HostDir = xp();
    host.message_path = xp() + "MSG.TXT";
    Marker("$KVN-EM /ECHO/TEST");
  }

  std::string prog() const { return root.path(); }
  std::string xp() const { return root.path() + "xp/"; }

  void Marker(const std::string& marker) {
    host.MarkerLine = marker;
    host.mail_type =
        marker.find("$KVN-NM") != std::string::npos ? MailType::Netmail : MailType::Echomail;
    WriteFile(host.message_path, marker + "\r\n" + kBody);
  }

  // Builds and runs the application on `screen`, whose script was pushed before.
  void Run() {
    SelectionContext ctx{host, settings, prog(), clock, random, stardate};
    SelectionApp app(screen, ctx);
    EXPECT_EQ(app.Run(), cmQuit);
  }

  std::string Row(int y) { return screen.RowUtf8(y); }
  std::string Message() { return ReadFile(host.message_path); }

  TempDir root;
  HostState host;
  Settings settings;
  FixedClock clock;
  ScriptedRandom random;
  Stardate stardate;
  THeadlessScreen screen{80, 25};
};

// The first screen of an echomail, cell by cell as text.
TEST_F(SelectionScreenTest, EchomailFirstScreen) {
  std::vector<std::string> rows;
  screen.PushIdle();
  screen.PushAction([&] {
    for (int y = 0; y < 25; ++y) rows.push_back(Row(y));
  });
  screen.PushKey(kbEsc);
  Run();
  const std::vector<std::string> expected = {
      "                             KELVANE[tm] V1.52 Pro                              ",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║┌ Signatur ──┐ ┌─ Tagline ───────────────────────────────────────────────────┐║",
      "║│ SIGNATUR No▲ │ Tag eins                                                    ▲║",
      "║│ SIGNATUR Ku■ │ Tag zwei                                                    ■║",
      "║│            ▒ │ Tag drei                                                    ▒║",
      "║│            ▒ │                                                             ▒║",
      "║│            ▒ │                                                             ▒║",
      "║│            ▒ │                                                             ▼║",
      "║│            ▼ └─────────────────────────────────────────────────────────────┘║",
      "║└────────────┘ ┌─ Origin ────────────────────────────────────────────────────┐║",
      "║┌────────────┐ │ Origin eins                                                 ▲║",
      "║│►   OK    ◄ │ │ Origin zwei                                                 ■║",
      "║│            │ │                                                             ▒║",
      "║│► Abbruch ◄ │ │                                                             ▼║",
      "║└────────────┘ └─────────────────────────────────────────────────────────────┘║",
      "║┌ Signatur-Preview ──────────────────────────────────────────────────────────┐║",
      "║│ Gruss                                                                      │║",
      "║│ Hans                                                                       │║",
      "║│                                                                            │║",
      "║│                                                                            │║",
      "║│                                                                            │║",
      "║└────────────────────────────────────────────────────────────────────────────┘║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      " Shuffle Sig  Tag  Origin  Alles  │ Einfg-Neu  Edit │  F10 Save                 ",
  };
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t y = 0; y < expected.size(); ++y) EXPECT_EQ(rows[y], expected[y]) << y;
}

}  // namespace
}  // namespace kvn

// The real kelvan in a real terminal: tmux gives it a window (80 x 25 unless a test
// asks for another size), the keys go in as a user would type them, and the message
// file and ORIGIN.KVN are checked byte for byte afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn::e2e {

using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::TmuxDriver;
using test::WriteFile;

const std::string kTitle = "KELVANE[tm] V1.52 Pro";
const std::string kBody = "Hallo,\r\ndies ist ein Test.\r\n";
const std::string kMessage = "$KVN-EM /ECHO/TEST\r\n" + kBody;
const std::string kSignature = "Gruss\r\nHans\r\n";
const std::vector<std::string> kTaglines = {"Erste Tagline", "Zweite Tagline", "Dritte Tagline"};
const std::vector<std::string> kOrigins = {"Erste Origin", "Zweite Origin"};

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Nothing is shuffled, so the screen starts on the first entry of every list.
const std::string kIni =
    "UseTagLine = Yes\r\nFreeLine = Yes\r\nTagHighLight = No\r\nInsertLine = No\r\n";

class KelvanScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
    for (const char* d : {"kelvan", "xp", "home"}) std::filesystem::create_directory(root / d);
    WriteFile(prog() + "KELVAN.INI", kIni + extra_ini);
    WriteFile(prog() + "KELVAN.SIG",
              "#SIGNATUR Normal\r\nGruss\r\nHans\r\n#END\r\n#SIGNATUR Kurz\r\n-- H.\r\n#END\r\n");
    WriteFile(prog() + "KELVAN.TAG", Lines(kTaglines));
    WriteFile(prog() + "KELVAN.ORG", Lines(kOrigins));
    WriteFile(xp() + "MSG.TXT", kMessage);
  }

  std::string prog() const { return root.path() + "kelvan/"; }
  std::string xp() const { return root.path() + "xp/"; }

  // The environment kelvan runs in; `extra` goes on top (LANG, TERM, ...).
  std::map<std::string, std::string> Env(const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> env{
        {"KELVAN_DIR", prog()}, {"HOME", root.path() + "home"}, {"XP", xp()}, {"LANG", "C.UTF-8"}};
    for (const auto& [key, value] : extra) env[key] = value;
    return env;
  }

  std::unique_ptr<TmuxDriver> Start(int columns = 80, int rows = 25,
                                    const std::map<std::string, std::string>& env = {}) {
    WriteFile(prog() + "KELVAN.INI", kIni + extra_ini);
    return std::make_unique<TmuxDriver>(root.path(), test::BuiltProgram("kelvan"),
                                        std::vector<std::string>{xp() + "MSG.TXT"}, Env(env),
                                        columns, rows);
  }

  // Starts kelvan and waits for the whole screen.
  std::unique_ptr<TmuxDriver> StartScreen(int columns = 80, int rows = 25,
                                          const std::map<std::string, std::string>& env = {}) {
    auto tmux = Start(columns, rows, env);
    EXPECT_TRUE(tmux->WaitForText("Signatur-Preview")) << tmux->ScreenText();
    EXPECT_TRUE(tmux->WaitForText(kTitle)) << tmux->ScreenText();
    return tmux;
  }

  std::string Message() const { return ReadFile(xp() + "MSG.TXT"); }
  std::string Origin() const {
    return Exists(xp() + "ORIGIN.KVN") ? ReadFile(xp() + "ORIGIN.KVN") : "<keine>";
  }
  static std::string Finished(const std::string& tagline) {
    return kBody + kSignature + "... " + tagline + "\r\n";
  }

  TempDir root;
  std::string extra_ini;
};

}  // namespace kvn::e2e

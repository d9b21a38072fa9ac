// kelvan-edit and kelvan-poll as the host runs them: a scripted editor and a scripted
// send command stand in for the user's, and the files are checked byte for byte.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board_db_builder.h"
#include "test_support.h"
#include "tmux_driver.h"

namespace kvn {
namespace {

using test::ReadFile;
using test::RunOptions;
using test::RunProgram;
using test::ShellQuote;
using test::TempDir;
using test::WriteFile;

void WriteScript(const std::string& path, const std::string& body) {
  WriteFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

// kelvan-edit with a stand-in kelvan first on the PATH that records its arguments and
// the message it was given, so the contract is seen apart from the dialog.
class KelvanEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteScript(bin_ / "kelvan", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                     ShellQuote(work_ / "kelvan.args") + "\ncat \"$1\" > " +
                                     ShellQuote(work_ / "kelvan.saw") + "\nexit 0\n");
    // The scripted editor: appends the user's text, records its arguments, and fails
    // when asked to.
    WriteScript(tools_ / "editor",
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                    ShellQuote(work_ / "editor.args") +
                    "\nfor last; do :; done\nprintf 'Text des Benutzers\\r\\n' >> \"$last\"\n"
                    "exit ${EDITOR_STATUS:-0}\n");
  }

  test::RunResult Edit(const std::vector<std::string>& args, std::map<std::string, std::string> env,
                       const std::string& path = "") {
    RunOptions o;
    o.args = args;
    o.cwd = work_.path();
    o.env = std::move(env);
    o.env["PATH"] = bin_.path() + ":" + (path.empty() ? "" : path + ":") + "/usr/bin:/bin";
    o.unset_env = {"VISUAL", "EDITOR"};
    for (const auto& [key, value] : o.env) std::erase(o.unset_env, key);
    return RunProgram(std::string(KVN_SOURCE_DIR) + "/src/hooks/kelvan-edit", o);
  }

  TempDir bin_, tools_, work_;
};

TEST_F(KelvanEditTest, RunsTheUsersEditorThenKelvanOnTheSamePath) {
  const std::string message = "$KVN-EM /ECHO/TEST\r\nHallo\r\n";
  const std::string dir = work_ / "Ordner mit Blank";
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/Nachricht für Jürgen.msg";
  const std::string editor = ShellQuote(tools_ / "editor");
  // A nano and a vi of our own on the PATH show which one is taken without an editor set.
  TempDir nano_dir, vi_dir;
  WriteScript(nano_dir / "nano", "exec " + editor + " nano \"$@\"\n");
  WriteScript(vi_dir / "vi", "exec " + editor + " vi \"$@\"\n");
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string path;
    std::string editor_args;  // the arguments the editor got, one a line
  } cases[] = {
      {"VISUAL before EDITOR", {{"VISUAL", editor}, {"EDITOR", "false"}}, "", path + "\n"},
      {"EDITOR as a command line", {{"EDITOR", editor + " --wait"}}, "", "--wait\n" + path + "\n"},
      {"an empty VISUAL counts as unset", {{"VISUAL", ""}, {"EDITOR", editor}}, "", path + "\n"},
      {"nano without an editor set",
       {},
       nano_dir.path() + ":" + vi_dir.path(),
       "nano\n" + path + "\n"},
      {"vi without nano", {}, vi_dir.path(), "vi\n" + path + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(path, message);
    std::remove((work_ / "kelvan.args").c_str());
    const auto r = Edit({path}, c.env, c.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(ReadFile(work_ / "editor.args"), c.editor_args);
    EXPECT_EQ(ReadFile(work_ / "kelvan.args"), path + "\n");
    // kelvan came after the editor: it saw the user's text.
    EXPECT_EQ(ReadFile(work_ / "kelvan.saw"), message + "Text des Benutzers\r\n");
  }
}

TEST_F(KelvanEditTest, AFailingEditorStopsBeforeKelvan) {
  WriteFile(work_ / "MSG.TXT", "$KVN-EM /ECHO/TEST\r\n");
  const auto r =
      Edit({"MSG.TXT"}, {{"EDITOR", ShellQuote(tools_ / "editor")}, {"EDITOR_STATUS", "3"}});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_FALSE(test::Exists(work_ / "kelvan.args"));
}

TEST_F(KelvanEditTest, WrongCommandLinesRunNothing) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"a", "b"}}) {
    const auto r = Edit(args, {{"EDITOR", ShellQuote(tools_ / "editor")}});
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_NE(r.err.find("Aufruf: kelvan-edit NACHRICHT"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(test::Exists(work_ / "editor.args"));
}

// kelvan-poll with the real kelvan beside it in the build tree.
class KelvanPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(prog_ / "KELVAN.TEA", "Hello\r\n");
    // The scripted send command: records its arguments and the buffer as it found it.
    WriteScript(tools_ / "send", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                     ShellQuote(work_ / "send.args") + "\ncat PUFFER > " +
                                     ShellQuote(work_ / "sent") + "\nexit ${SEND_STATUS:-0}\n");
  }
  test::RunResult Poll(const std::vector<std::string>& args, const std::string& send_status = "0") {
    RunOptions o = test::IsolatedRun(args, prog_.path(), home_.path(), work_.path());
    o.env["SEND_STATUS"] = send_status;
    o.unset_env.push_back("KELVAN_EXIT_STATUS");
    return RunProgram(test::BuiltProgram("kelvan-poll"), o);
  }

  TempDir prog_, home_, work_, tools_;
};

const std::string kMail =
    "EMP: /BOARD/TEST\r\nLEN: 39\r\nMAILER: Host 1.0\r\n\r\nHi all\r\n--- Host 1.0\r\n * Origin: "
    "Home\r\n";
const std::string kStamped =
    "EMP: /BOARD/TEST\r\nMAILER: Host 1.0 KVN 1.52 Pro\r\nLEN: 36\r\n\r\nHi all\r\n--- Hello\r\n * "
    "Origin: Home\r\n";

TEST_F(KelvanPollTest, StampsThenSendsWithTheArgumentsAsGiven) {
  WriteFile(work_ / "PUFFER", kMail);
  const auto r = Poll({"PUFFER", tools_ / "send", "a b", "*", "$HOME", ""}, "7");
  EXPECT_EQ(r.exit_code, 7);  // the send command's
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Mails bearbeitet: 1/1\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(work_ / "send.args"), "a b\n*\n$HOME\n\n");
  EXPECT_EQ(ReadFile(work_ / "sent"), kStamped);  // stamped before it was sent
  EXPECT_NE(ReadFile(prog_ / "KELVAN.LOG").find("    --- Hello\r\n"), std::string::npos);
}

TEST_F(KelvanPollTest, ARefusedBufferIsSentUnstampedAndTheRefusalIsTold) {
  const std::string bad = "EMP: /B\r\nMAILER: M\r\n\r\nText\r\n";
  WriteFile(work_ / "PUFFER", bad);
  const auto r = Poll({"PUFFER", tools_ / "send"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err,
            "Fehler: Puffer nicht verstanden: PUFFER (Mail 1 hat keine LEN-Zeile) - Puffer bleibt "
            "unverändert\n"
            "kelvan-poll: Puffer nicht gestempelt (kelvan endete mit 65: der Puffer blieb "
            "unverändert) - der Versand läuft ungestempelt\n");
  EXPECT_EQ(ReadFile(work_ / "sent"), bad);
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), bad);
}

TEST_F(KelvanPollTest, WrongCommandLinesRunNothing) {
  WriteFile(work_ / "PUFFER", kMail);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"PUFFER"}, {"", tools_ / "send"}}) {
    const auto r = Poll(args);
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_NE(r.err.find("Aufruf: kelvan-poll PUFFER BEFEHL"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(test::Exists(work_ / "send.args"));
  EXPECT_EQ(ReadFile(work_ / "PUFFER"), kMail);
  EXPECT_EQ(Poll({"-V"}).out, "kelvan-poll (Kelvane 1.52 Pro)\n");
}

}  // namespace
}  // namespace kvn

namespace kvn {
namespace {

// The README's way from a fresh install to daily use, step by step, with the fake host
// the README shows (taken from the README itself) and a scripted editor.
class DailyUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
    const std::string readme = ReadFile(std::string(KVN_SOURCE_DIR) + "/README.md");
    const std::size_t from = readme.find("#!/bin/sh\n# fakehost");
    ASSERT_NE(from, std::string::npos) << "the README shows no fake host";
    WriteFile(bin_ / "fakehost", readme.substr(from, readme.find("```", from) - from));
    ::chmod((bin_ / "fakehost").c_str(), 0755);
    WriteScript(bin_ / "editor", "printf 'Das schreibt der Benutzer.\\r\\n' >> \"$1\"\n");
    const std::string build = DirectoryPartOf(test::BuiltProgram("kelvan"));
    env_ = {{"PATH", bin_.path() + ":" + build + ":/usr/bin:/bin"},
            {"HOME", home_.path()},
            {"XP", xp_.path()},
            {"EDITOR", bin_ / "editor"},
            {"LANG", "C.UTF-8"}};
  }
  static std::string DirectoryPartOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
  }
  test::RunResult Run(const std::string& program, const std::vector<std::string>& args) {
    RunOptions o;
    o.args = args;
    o.env = env_;
    o.unset_env = {"KELVAN_DIR"};
    o.cwd = xp_.path();
    return RunProgram(program, o);
  }
  // A fakehost step that opens the dialog, run in a terminal; `keys` choose and confirm.
  int InTerminal(const std::vector<std::string>& args, const std::vector<std::string>& keys) {
    auto env = env_;
    test::TmuxDriver tmux(work_.path(), bin_ / "fakehost", args, env);
    EXPECT_TRUE(tmux.WaitForText("Signatur-Preview")) << tmux.ScreenText();
    tmux.SendKeys(keys);
    return tmux.WaitForExit();
  }
  // A line of a sample file as the host gets it (CP437).
  static std::string Sample(const std::string& name, std::size_t line) {
    const std::string text = ReadFile(std::string(KVN_SOURCE_DIR) + "/examples/" + name);
    std::size_t at = 0;
    for (std::size_t i = 0; i < line; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(at, text.find("\r\n", at) - at);
  }

  TempDir bin_, home_, xp_, work_;
  std::map<std::string, std::string> env_;
};

TEST_F(DailyUseTest, FromInitToAFinishedMessageAndAStampedPoll) {
  const std::string prog = home_ / ".config/kelvane/";
  ASSERT_EQ(Run(test::BuiltProgram("kelvan"), {"--init"}).exit_code, 0);
  WriteFile(xp_ / "BRETTER.DB1", test::BoardsDb({"/ECHO/KELVANE"}).bytes());
  ASSERT_EQ(Run(test::BuiltProgram("boardmak"), {}).exit_code, 0);
  EXPECT_TRUE(test::Exists(prog + "KELVAN.MAK"));
  const auto check = Run(test::BuiltProgram("kelvan"), {"--check-setup"});
  EXPECT_EQ(check.exit_code, 0) << check.out;

  // The first entries of every list: Home in each, Tab to the next, K writes.
  ASSERT_EQ(InTerminal({"echo", "/ECHO/KELVANE"}, {"Home", "Tab", "Home", "Tab", "Home", "K"}), 0);
  const std::string user = "Das schreibt der Benutzer.\r\n";
  const std::string echo_body = "Hallo zusammen,\r\n" + user + Sample("KELVAN.SIG", 6) + "\r\n" +
                                Sample("KELVAN.SIG", 7) + "\r\n... " + Sample("KELVAN.TAG", 0) +
                                "\r\n";
  EXPECT_EQ(ReadFile(xp_ / "ECHO.MSG"), echo_body);
  EXPECT_EQ(ReadFile(xp_ / "ORIGIN.KVN"), Sample("KELVAN.ORG", 0) + "\r\n");

  ASSERT_EQ(InTerminal({"netmail"}, {"Home", "Tab", "Home", "K"}), 0);
  const std::string net_body = "Hallo Sysop,\r\n" + user + Sample("KELVAN.NMS", 3) + "\r\n" +
                               Sample("KELVAN.NMS", 4) + "\r\n... " + Sample("KELVAN.TAG", 0) +
                               "\r\n\r\n";  // a netmail ends in a line end of its own
  EXPECT_EQ(ReadFile(xp_ / "NETMAIL.MSG"), net_body);

  const auto poll = Run(bin_ / "fakehost", {"poll"});
  ASSERT_EQ(poll.exit_code, 0) << poll.err;
  EXPECT_EQ(poll.err, "");
  // The tearline picked is the one the log names.
  const std::string log = ReadFile(prog + "KELVAN.LOG");
  const std::size_t at = log.find("\r\n    ") + 6;
  const std::string tearline = log.substr(at, log.find("\r\n", at) - at);
  EXPECT_EQ(tearline.substr(0, 4), "--- ");
  const std::string stamped_body = echo_body + tearline + "\r\n";
  const std::string net_mail_body = net_body + "--- FakeHost 1.0\r\n";
  const std::string expected = "EMP: /ECHO/KELVANE\r\nMAILER: FakeHost 1.0 KVN 1.52 Pro\r\nLEN: " +
                               std::to_string(stamped_body.size()) + "\r\n\r\n" + stamped_body +
                               "EMP: sysop@2:2457/400\r\nMAILER: FakeHost 1.0\r\nLEN: " +
                               std::to_string(net_mail_body.size()) + "\r\n\r\n" + net_mail_body;
  EXPECT_EQ(ReadFile(xp_ / "PUFFER"), expected);
  EXPECT_EQ(ReadFile(xp_ / "GESENDET"), expected);
}

}  // namespace
}  // namespace kvn

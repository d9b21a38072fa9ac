/*
 * Runs the whole preparation of the dialog on real files: the marker line and the settings decide
 * which lists are loaded, which entries get the focus and whether the dialog is skipped by a fast
 * run. The fixture writes the files and Make() performs the call; several tests then pass the
 * lists and state on to MakeFinishInput() to see which entries would reach the finishing step. The
 * host state is shared by both calls, and the first one may change its mail type.
 */
#include "selection/initial_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scripted_random.h"
#include "test_support.h"

namespace kvn {
namespace {

using test::TempDir;
using test::WriteFile;

class InitialChoiceFiles : public ::testing::Test {
 protected:
  // The lists differ in length (4 taglines, 3 origins, 3 echomail signatures, 1 netmail
  // signature), so a size alone tells which file was read. The macro numbers count from 1: S=2,
  // T=3, O=2 mean indexes 1, 2 and 1.
  void SetUp() override {
    WriteFile(dir / "KELVAN.TAG", "T1\r\nT2\r\nT3\r\nT4\r\n");
    WriteFile(dir / "KELVAN.ORG", "O1\r\nO2\r\nO3\r\n");
    WriteFile(dir / "KELVAN.SIG",
              "#SIGNATUR Eins\r\nA\r\n#END\r\n#SIGNATUR Zwei\r\nB\r\n#END\r\n"
              "#SIGNATUR Drei\r\nC\r\n#END\r\n");
    WriteFile(dir / "KELVAN.NMS", "#SIGNATUR Netz\r\nN\r\n#END\r\n");
    WriteFile(dir / "KELVAN.MAK", "A=/ECHO/TALK;S=2;T=3;O=2;\r\n");
    host.HostDir = dir.path();
    host.message_path = dir / "MSG.TXT";
  }

  // A marker that contains NM anywhere starts as netmail, even if it names EM as well.
  InitialChoice Make(const std::string& marker, bool origins_shown) {
    host.MarkerLine = marker;
    host.mail_type =
        marker.find("NM") != std::string::npos ? MailType::Netmail : MailType::Echomail;
    Result<InitialChoice> made = MakeInitialChoiceData(
        host, settings, dir.path(), origins_shown, [] { return std::string("1234.56"); }, random);
    // ASSERT macros need a function returning void, so a failure is recorded here and the test
    // goes on with an empty choice.
    EXPECT_TRUE(made.ok()) << FormatRuntimeError(made.status());
    return made.ok() ? std::move(*made) : InitialChoice{};
  }

  TempDir dir;
  HostState host;
  Settings settings;
  ScriptedRandom random;
};

// The dialog cannot be built on a macro file it cannot read: the failure goes back to the
// caller, which reports it.
TEST_F(InitialChoiceFiles, AnUnreadableMacroFileIsReturned) {
  // The file has to go first, because create_directory does not replace an existing file.
  std::filesystem::remove(dir / "KELVAN.MAK");
  std::filesystem::create_directory(dir / "KELVAN.MAK");
  // Set by hand instead of through Make(), which would count the expected failure as a test
  // failure.
  host.MarkerLine = "$KVN-EM /ECHO/TALK";
  const Result<InitialChoice> made = MakeInitialChoiceData(
      host, settings, dir.path(), true, [] { return std::string("1234.56"); }, random);
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(FormatRuntimeError(made.status()),
            "Laufzeitfehler 5: Zugriff verweigert: " + dir / "KELVAN.MAK" + " (beim Lesen)");
}

TEST_F(InitialChoiceFiles, MacroOfTheBoardFocusesItsEntries) {
  settings.ShuffleOrg = true;
  settings.ShuffleEMSig = true;
  const InitialChoice c = Make("$KVN-EM /ECHO/TALK", true);
  EXPECT_EQ(c.lists.taglines.size(), 4u);
  EXPECT_EQ(c.lists.origins.size(), 3u);
  ASSERT_EQ(c.lists.signatures.size(), 3u);
  EXPECT_EQ(c.state.taglines.focused, 2u);
  EXPECT_EQ(c.state.origins.focused, 1u);
  EXPECT_EQ(c.state.signatures.focused, 1u);
  EXPECT_EQ(c.state.signature_shuffle_bound, 3u);
  // The macro settled signature and origin although their shuffling is on, so nothing was drawn.
  EXPECT_EQ(random.picks, 0);
  EXPECT_FALSE(c.fast_run);

  const FinishInput in = MakeFinishInput(c.lists, c.state, host, settings);
  EXPECT_EQ(in.signature_index, 1u);
  EXPECT_EQ(in.tagline_index, 2u);
  EXPECT_EQ(in.origin_index, 1u);
  // Compares addresses: the input points into c.lists, so c has to outlive it.
  EXPECT_EQ(in.origins, &c.lists.origins);
  EXPECT_EQ(in.mail_type, MailType::Echomail);
  EXPECT_EQ(in.message_path, host.message_path);
}

TEST_F(InitialChoiceFiles, NetmailWithoutOriginsLoadsNoneAndHandsNone) {
  settings.ShuffleOrg = true;
  const InitialChoice c = Make("$KVN-NM /PM", false);
  // KELVAN.ORG has three entries and ShuffleOrg is on, but a hidden origin list is not even
  // loaded.
  EXPECT_TRUE(c.lists.origins.empty());
  ASSERT_EQ(c.lists.signatures.size(), 1u);
  EXPECT_EQ(c.lists.signatures[0].name, "SIGNATUR Netz");
  const FinishInput in = MakeFinishInput(c.lists, c.state, host, settings);
  EXPECT_EQ(in.origins, nullptr);
  EXPECT_FALSE(in.origin_index.has_value());
}

TEST_F(InitialChoiceFiles, EchomailOffMarkerTurnsANetmailIntoAnEchomailWithoutFastRun) {
  settings.FastRunEM = true;
  settings.FastRunNM = true;
  const InitialChoice c = Make("$KVN-NM $KVN-EM-OFF", false);
  // Make() had set Netmail; the change was made in the host state during the call.
  EXPECT_EQ(host.mail_type, MailType::Echomail);
  EXPECT_FALSE(c.fast_run);
  // The echomail signature file, since the mail is an echomail from here on.
  EXPECT_EQ(c.lists.signatures.size(), 3u);
}

TEST_F(InitialChoiceFiles, FastRunForTheMailType) {
  settings.FastRunEM = true;
  EXPECT_TRUE(Make("$KVN-EM /ECHO/X", true).fast_run);
  EXPECT_FALSE(Make("$KVN-NM /PM", false).fast_run);
}

TEST_F(InitialChoiceFiles, EmptyListsHandNoEntry) {
  WriteFile(dir / "KELVAN.TAG", "");
  WriteFile(dir / "KELVAN.SIG", "nur Kommentar\r\n");
  settings.ShuffleTag = true;
  settings.ShuffleEMSig = true;
  const InitialChoice c = Make("$KVN-EM /ECHO/X", true);
  const FinishInput in = MakeFinishInput(c.lists, c.state, host, settings);
  // The focus of an empty list is 0 as well, so a missing index is what tells "no entry" from
  // "first entry".
  EXPECT_FALSE(in.tagline_index.has_value());
  EXPECT_FALSE(in.signature_index.has_value());
  EXPECT_EQ(in.origin_index, 0u);
}

}  // namespace
}  // namespace kvn

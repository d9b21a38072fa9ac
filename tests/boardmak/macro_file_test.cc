// The macro file writer hands every failure back, under the name the user knows.
#include "boardmak/macro_file.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

TEST(MacroFileWriterTest, AnOldFileThatCannotBeReadIsReturned) {
  test::TempDir dir;
  // A directory under the file's name makes the path exist although it cannot be read as a file,
  // so Old() has to fail here and not answer that there is no old file.
  std::filesystem::create_directory(dir / "KELVAN.MAK");
  const Result<OldMacroFile> old = MacroFileWriter(dir.path()).Old();
  ASSERT_FALSE(old.ok());
  EXPECT_EQ(FormatRuntimeError(old.status()),
            "Laufzeitfehler 5: Zugriff verweigert: " + dir / "KELVAN.MAK" + " (beim Lesen)");
}

TEST(MacroFileWriterTest, AMissingProgramDirectoryIsAMissingPath) {
  test::TempDir dir;
  // Nothing creates this directory, so the failure comes from Create() itself, and its status must
  // name the whole target path.
  MacroFileWriter writer(dir / "fehlt/");
  const IoStatus created = writer.Create();
  EXPECT_EQ(created.error, kDosPathNotFound);
  EXPECT_EQ(created.path, dir / "fehlt/KELVAN.MAK");
}

TEST(MacroFileWriterTest, WritesAndCommitsTheNewFile) {
  test::TempDir dir;
  MacroFileWriter writer(dir.path());
  // The directory is still empty, so a missing KELVAN.MAK has to count as success.
  ASSERT_TRUE(writer.Old().ok());
  ASSERT_TRUE(writer.Create().ok());
  ASSERT_TRUE(writer.Write("A=/FIDO;S=0;T=0;O=0;\r\n").ok());
  ASSERT_TRUE(writer.Commit(false).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.MAK"), "A=/FIDO;S=0;T=0;O=0;\r\n");
}

}  // namespace
}  // namespace kvn

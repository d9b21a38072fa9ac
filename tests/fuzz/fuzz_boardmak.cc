// The boardmak run on real files: the new KELVAN.MAK holds the old file's closing comment
// at its start and then the macro lines of the board database read in memory, each with
// CR LF, and the edited file it replaces is kept as KELVAN.BAK; a database that fails to read
// leaves the old KELVAN.MAK as it was. Either way no temporary file stays behind. The input is the
// BRETTER.DB1.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boardmak/board_database.h"
#include "boardmak/board_list.h"
#include "boardmak/boardmak_run.h"
#include "cli/program_exit.h"
#include "console_capture.h"
#include "fuzz_check.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;

// A comment after the last board's line has no board to stay with: it goes to the start.
constexpr const char* kEditedMacros = "A=Edited;S=1;T=2;O=3;\r\n; Ende\r\n";

// The macro file the bytes make, or nothing when the database does not read cleanly.
std::optional<std::string> ExpectedMacroFile(const std::string& bytes) {
  kvn::BoardDatabase db;
  if (!db.OpenBoardDatabaseBytes(bytes, "BRETTER.DB1").ok()) return std::nullopt;
  const kvn::Result<std::vector<kvn::BoardLine>> boards = kvn::CollectBoards(db);
  if (!boards.ok()) return std::nullopt;
  std::string file = "; Ende\r\n";
  for (const kvn::BoardLine& board : *boards) file += board.line + "\r\n";
  return file;
}

std::size_t FilesIn(const std::string& dir) {
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(dir)) ++files;
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(kvn::fuzz::AsText(data, size));
  const std::optional<std::string> expected = ExpectedMacroFile(bytes);
  const kvn::test::TempDir host;
  const kvn::test::TempDir program;
  kvn::test::WriteFile(host / "BRETTER.DB1", bytes);
  kvn::test::WriteFile(program / "KELVAN.MAK", kEditedMacros);

  kvn::fuzz::ConsoleCapture capture;
  kvn::Console console(capture.file(), stdin, capture.file());
  const kvn::BoardmakContext ctx{host.path(), program.path(), console};
  try {
    Check(kvn::RunBoardmak(ctx) == 0, "a finished run ends with 0");
  } catch (const kvn::ProgramExit& exit) {
    Check(!expected && exit.exit_code == kvn::kDosReadError,
          "only a database that fails to read fails the run, with 100");
    Check(kvn::test::ReadFile(program / "KELVAN.MAK") == kEditedMacros,
          "a failed run leaves the macro file as it was");
    Check(FilesIn(program.path()) <= 2, "a failed run leaves no temporary file");
    return 0;
  }
  Check(expected.has_value(), "a database that fails to read fails the run");
  Check(kvn::test::ReadFile(program / "KELVAN.MAK") == *expected,
        "the macro file holds the database's macro lines");
  Check(kvn::test::ReadFile(program / "KELVAN.BAK") == kEditedMacros,
        "the edited macro file is kept as KELVAN.BAK");
  Check(FilesIn(program.path()) == 2, "no temporary file stays behind");
  return 0;
}

#include "boardmak/boardmak_run.h"

#include <algorithm>
#include <utility>

#include "boardmak/board_database.h"
#include "boardmak/board_list.h"
#include "boardmak/macro_file.h"
#include "boardmak/macro_merge.h"
#include "cli/exit_status.h"
#include "cli/host_dir.h"
#include "cli/program_exit.h"
#include "common/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/result.h"

namespace kvn {

namespace {

// --diff: the boards that came ("+") and went ("-"), nothing written.
void ShowDiff(const MacroMerge& merge, Console& console) {
  for (const std::string& board : merge.new_boards) console.WriteLine("+ " + board);
  for (const std::string& board : merge.gone_boards) console.WriteLine("- " + board);
}

// The lines of the user's a plain run resets or drops: every board's line that holds
// something of the user's. Said before anything is read, so the user knows where the
// values went.
void WarnAboutReset(const std::vector<std::string>& old_lines, Console& console) {
  const auto own = std::count_if(old_lines.begin(), old_lines.end(),
                                 [](const std::string& line) { return HoldsOwnContent(line); });
  if (own == 0) return;
  console.WriteLine(Utf8ToCp437("Hinweis: " + std::to_string(own) +
                                " Zeilen mit eigenen Werten werden zurückgesetzt (alte Datei: "
                                "KELVAN.BAK, boardmak --merge behält sie)"));
}

// A failed file operation ends boardmak with its run-time error report and number; the
// unwinding removes the temporary file first.
void Check(const IoStatus& status) {
  if (!status.ok()) FailWithIoError(status);
}

template <typename T>
T Checked(Result<T> result) {
  Check(result.status());
  return std::move(*result);
}

void ReportMerge(const MacroMerge& merge, Console& console) {
  for (const std::string& board : merge.gone_boards) console.WriteLine("Entfallen: " + board);
  console.WriteLine("Neue Bretter: " + std::to_string(merge.new_boards.size()) +
                    ", behaltene Zeilen: " + std::to_string(merge.kept) +
                    ", entfallene Bretter: " + std::to_string(merge.gone_boards.size()));
}

}  // namespace

// Just the two mode words are known here; for any other word, --help and --version included, the
// caller gets nothing and has to decide itself.
std::optional<BoardmakMode> BoardmakModeOf(std::string_view word) {
  if (word == "--merge") return BoardmakMode::Merge;
  if (word == "--diff") return BoardmakMode::Diff;
  return std::nullopt;
}

std::string BoardmakUsageLine() {
  return "Aufruf: boardmak [--merge | --diff | --help | --version]";
}

int RunBoardmak(const BoardmakContext& ctx) {
  const std::string xp = ctx.xp.value_or("");
  if (const auto problem = XpProblem(xp)) {
    TellXpProblem(*problem, ctx.console);
    return ExitCodeOf(RunEnd::kSetup, ctx.exit_style);
  }
  std::string host_dir = xp;
  if (host_dir.back() != '/') host_dir.push_back('/');

  MacroFileWriter macro_file(ctx.program_dir);
  const OldMacroFile old = Checked(macro_file.Old());
  const std::vector<std::string>& old_lines = old.texts;
  const bool diff = ctx.mode == BoardmakMode::Diff;
  if (ctx.mode == BoardmakMode::Classic) WarnAboutReset(old_lines, ctx.console);

  if (!diff) ctx.console.WriteLine("Lese Datei BRETTER.DB1....");
  BoardDatabase db;
  Check(db.OpenBoardDatabase(ResolveNoCase(host_dir, "BRETTER.DB1")));
  if (diff) {
    const std::vector<BoardLine> boards = Checked(CollectBoards(db));
    Check(db.CloseBoardDatabase());
    ShowDiff(MergeMacroLines(boards, old_lines, true), ctx.console);
    return 0;
  }

  Check(macro_file.Create());
  ctx.console.WriteLine("Schreibe Datei KELVAN.MAK.....");
  const std::vector<BoardLine> boards = Checked(CollectBoards(db));
  Check(db.CloseBoardDatabase());
  const bool merging = ctx.mode == BoardmakMode::Merge;
  const MacroMerge merge = MergeMacroLines(boards, old_lines, merging);
  // The new file keeps the old one's encoding and line ends: old lines keep their bytes,
  // new lines are written as the old file would hold them.
  std::string out;
  if (old.format.bom) out.append(kUtf8Bom);
  const std::string_view end = LineEndBytes(old.format.line_end);
  for (const MergedLine& line : merge.lines) {
    if (line.source == kClassicLine)
      AppendEncodedText(out, line.text, old.format.encoding);
    else
      out.append(old.bytes[line.source]);
    out.append(end);
  }
  Check(macro_file.Write(out));
  Check(macro_file.Commit(merge.own_lines_lost > 0));
  if (merging) ReportMerge(merge, ctx.console);

  ctx.console.WriteLine("All done !");
  return 0;
}

}  // namespace kvn

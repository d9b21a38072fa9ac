#include "boardmak/boardmak_run.h"

#include "boardmak/board_database.h"
#include "boardmak/board_list.h"
#include "boardmak/macro_file.h"
#include "common/cp437.h"
#include "platform/files.h"
#include "platform/host_dir.h"

namespace kvn {

int RunBoardmak(const BoardmakContext& ctx) {
  const std::string xp = ctx.xp.value_or("");
  if (const auto problem = XpProblem(xp)) {
    ctx.console.WriteLine(Utf8ToCp437(*problem));
    ctx.console.WriteLine(kXpMessage);
    ctx.console.WaitForEnter();
    return 0;
  }
  std::string host_dir = xp;
  if (host_dir.back() != '/') host_dir.push_back('/');

  ctx.console.WriteLine("Lese Datei BRETTER.DB1....");
  BoardDatabase db;
  db.OpenBoardDatabase(ResolveNoCase(host_dir, "BRETTER.DB1"));

  MacroFileWriter macro_file(ctx.program_dir);
  macro_file.Create();
  ctx.console.WriteLine("Schreibe Datei KELVAN.MAK.....");
  for (const std::string& line : CollectMacroLines(db)) macro_file.WriteLine(line);
  db.CloseBoardDatabase();
  macro_file.Commit();

  ctx.console.WriteLine("All done !");
  return 0;
}

}  // namespace kvn

/*
 * Routes one selection run either to a mail draft or to the host's message, with ctx.draft as the
 * switch. Both the initial choice and the final write test it, so it must not change between them.
 */
#include "selection/selection_context.h"

#include "selection/selection_logic.h"

namespace kvn {

bool ShowsOrigins(const SelectionContext& ctx) {
  return ctx.draft == nullptr && OriginListShown(ctx.host.mail_type, ctx.settings);
}

Result<InitialChoice> MakeInitialChoiceFor(SelectionContext& ctx, const NoRepeatMemory* no_repeat) {
  Stardate& stardate = ctx.stardate;
  const Clock& clock = ctx.clock;
  // Captures references, so the stardate text is made only when the provider is called.
  const StardateProvider provider = [&stardate, &clock] { return stardate.Text(clock); };
  if (ctx.draft != nullptr) {
    return MakeInitialChoiceWithMacro(ctx.host, ctx.settings, ctx.program_dir, false,
                                      ctx.draft_board, provider, ctx.random, no_repeat);
  }
  return MakeInitialChoiceData(ctx.host, ctx.settings, ctx.program_dir, ShowsOrigins(ctx), provider,
                               ctx.random, no_repeat);
}

IoStatus WriteChoice(SelectionContext& ctx, const FinishInput& input) {
  if (ctx.draft != nullptr) return FinishDraft(input, *ctx.draft);
  return FinishMessage(input, ctx.clock, ctx.stardate);
}

}  // namespace kvn

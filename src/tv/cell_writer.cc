/*
 * Maps a cell of a view to the screen through its chain of owners, and drops or darkens it where
 * views in front interfere. The constructor records one level per owner, innermost first, and
 * Check climbs them for each cell that Put or Visible asks about. The levels hold subview indexes,
 * so a writer must not be kept across a change of the view order.
 */
#include "tv/cell_writer.h"

#include "tv/application.h"
#include "tv/group.h"

namespace kvn::tv {

TCellWriter::TCellWriter(const TView& view) : view_(view) {
  if (!view.Exposed()) return;
  const TView* v = &view;
  while (v->owner != nullptr) {
    const auto& subs = v->owner->Subviews();
    std::size_t index = 0;
    while (index < subs.size() && subs[index].get() != v) ++index;
    if (index == subs.size()) return;
    levels_.push_back({v->owner, index, v->origin});
    v = v->owner;
  }
  // Set last, so that each early return above leaves the writer inactive.
  app_ = view.Application();
}

int TCellWriter::Check(TPoint local, TPoint& screen) const {
  if (!view_.GetExtent().Contains(local)) return 0;
  bool shadowed = false;
  TPoint p = local;
  for (const Level& level : levels_) {
    p += level.origin;
    if (!level.group->GetExtent().Contains(p)) return 0;
    const auto& subs = level.group->Subviews();
    // Later subviews lie in front. A shadow only marks the cell and the search goes on, since a
    // view further up may still cover it.
    for (std::size_t i = level.index + 1; i < subs.size(); ++i) {
      const TView& above = *subs[i];
      if (!(above.state & sfVisible)) continue;
      const TRect bounds = above.GetBounds();
      if (bounds.Contains(p)) return 0;
      if (above.state & sfShadow) {
        TRect shadow = bounds;
        shadow.Move(kShadowSize.x, kShadowSize.y);
        if (shadow.Contains(p)) shadowed = true;
      }
    }
  }
  screen = p;
  return shadowed ? 2 : 1;
}

void TCellWriter::Put(TPoint local, TCell cell) {
  if (app_ == nullptr) return;
  TPoint screen;
  const int shown = Check(local, screen);
  if (shown == 0) return;
  if (shown == 2) cell.attr = app_->ShadowAttr();
  app_->Buffer().Put(screen.x, screen.y, cell);
}

bool TCellWriter::Visible(TPoint local) const {
  TPoint screen;
  return app_ != nullptr && Check(local, screen) != 0;
}

}  // namespace kvn::tv

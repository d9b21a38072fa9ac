// TCellWriter, the clipped cell writer of the view and group code, and the shadow geometry
// it darkens.
#pragma once

#include <vector>

#include "tv/screen_buffer.h"
#include "tv/view.h"

namespace kvn::tv {

class TApplication;

// A shadow lies two columns to the right and one row below its view.
inline constexpr TPoint kShadowSize{2, 1};

// Writes cells of one view into the application's buffer: clipped to the view and its
// owners, hidden under visible views in front of it (at every level), and darkened in
// their shadows. Inactive while the view is not on an application's screen.
class TCellWriter {
 public:
  explicit TCellWriter(const TView& view);
  bool Active() const { return app_ != nullptr; }
  void Put(TPoint local, TCell cell);
  // Whether a cell of the view would show (not clipped, not covered).
  bool Visible(TPoint local) const;

 private:
  struct Level {
    const TGroup* group;
    std::size_t index;  // of the view (or its ancestor) among the group's subviews
    TPoint origin;      // of that view in the group
  };
  // 0 hidden, 1 shown, 2 shown in a shadow.
  int Check(TPoint local, TPoint& screen) const;

  const TView& view_;
  TApplication* app_ = nullptr;
  std::vector<Level> levels_;
};

}  // namespace kvn::tv

#include "tv/cell_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvn::tv {
namespace {

TScreenBuffer Blank(TPoint size) {
  return TScreenBuffer(size);
}

TEST(ChangedCells, Table) {
  struct Case {
    const char* name;
    TPoint shown_size;
    std::function<void(TScreenBuffer&)> draw;  // into a copy of the shown buffer
    bool all;
    std::vector<TCellChange> expected;
  } cases[] = {
      {"nothing_changed", {3, 2}, [](TScreenBuffer&) {}, false, {}},
      {"one_character",
       {3, 2},
       [](TScreenBuffer& b) {
         b.Put(1, 1, {'x', 0x07});
       },
       false,
       {{1, 1, {'x', 0x07}}}},
      {"attribute_alone",
       {3, 2},
       [](TScreenBuffer& b) {
         b.Put(2, 0, {' ', 0x1E});
       },
       false,
       {{2, 0, {' ', 0x1E}}}},
      {"same_cell_written_again",
       {3, 2},
       [](TScreenBuffer& b) {
         b.Put(0, 0, {' ', 0x07});
       },
       false,
       {}},
      {"row_by_row_from_the_top_left",
       {3, 2},
       [](TScreenBuffer& b) {
         b.Put(2, 1, {'c', 0x07});
         b.Put(0, 1, {'b', 0x07});
         b.Put(2, 0, {'a', 0x07});
       },
       false,
       {{2, 0, {'a', 0x07}}, {0, 1, {'b', 0x07}}, {2, 1, {'c', 0x07}}}},
      {"all_sends_every_cell",
       {2, 1},
       [](TScreenBuffer& b) {
         b.Put(1, 0, {'z', 0x70});
       },
       true,
       {{0, 0, {' ', 0x07}}, {1, 0, {'z', 0x70}}}},
  };
  for (const Case& c : cases) {
    const TScreenBuffer shown = Blank(c.shown_size);
    TScreenBuffer next = shown;
    c.draw(next);
    EXPECT_EQ(ChangedCells(shown, next, c.all), c.expected) << c.name;
  }
}

// After a resize the terminal's content is unknown: every cell of the new size goes out.
TEST(ChangedCells, ADifferentSizeSendsEveryCell) {
  const TScreenBuffer shown = Blank({3, 1});
  const TScreenBuffer next = Blank({2, 2});
  const std::vector<TCellChange> changes = ChangedCells(shown, next, false);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes.front(), (TCellChange{0, 0, {' ', 0x07}}));
  EXPECT_EQ(changes.back(), (TCellChange{1, 1, {' ', 0x07}}));
}

}  // namespace
}  // namespace kvn::tv

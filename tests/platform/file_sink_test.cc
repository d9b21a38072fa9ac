// The buffered writer of large files: every byte in order, whatever the sizes of the
// pieces and however they meet the end of its buffer.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/file_sink.h"
#include "test_support.h"

namespace kvn {
namespace {

TEST(FileSinkTest, WritesEveryPieceInOrderAcrossTheBufferEnd) {
  constexpr std::size_t kFull = FileSink::kBufferSize;
  // Pieces that fill the buffer exactly, straddle its end, exceed it, and long runs that
  // go out from where they are.
  const struct {
    std::size_t size;
    bool long_run;
  } pieces[] = {{1, false},        {kFull - 1, false}, {7, false},         {kFull, false},
                {3, false},        {kFull + 5, false}, {300 << 10, true},  {kFull - 2, false},
                {kFull / 2, true}, {5, false},         {kFull - 4, false}, {2 * kFull + 1, true},
                {9, false}};
  test::TempDir dir;
  const std::string path = dir / "out";
  std::mt19937 gen(11);
  std::string expected;
  {
    FileSink sink(UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)), "out");
    sink.Reserve(3 * kFull);
    for (const auto& piece : pieces) {
      std::string bytes(piece.size, '\0');
      for (char& c : bytes) c = static_cast<char>(gen());
      expected += bytes;
      if (piece.long_run)
        sink.WriteLong(bytes);
      else
        sink.Write(bytes);
    }
    sink.Sync();
    sink.Close();
  }
  EXPECT_TRUE(test::ReadFile(path) == expected);
}

}  // namespace
}  // namespace kvn

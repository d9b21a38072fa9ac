// KELVAN.HIS on real files: the history saved to a program directory loads back the same,
// through a name of any case, and the save leaves no other file behind. Byte 0 is the
// cap (0..15); the rest is the file the history is read from.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "resources/pick_history.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cap = data[0] % 16;
  const kvn::PickHistory history =
      kvn::ParsePickHistory(kvn::fuzz::AsText(data + 1, size - 1), cap);

  const kvn::test::TempDir dir;
  // An older file under another case is the one replaced.
  if ((data[0] & 16) != 0) kvn::test::WriteFile(dir / "kelvan.his", "[KELVAN.HIS]\r\n");
  Check(kvn::SavePickHistory(dir.path(), history).ok(), "a save to a writable directory succeeds");
  Check(kvn::LoadPickHistory(dir.path(), cap) == history, "a saved history loads back the same");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(dir.path())) ++files;
  Check(files == 1, "a save leaves no other file behind");
  return 0;
}

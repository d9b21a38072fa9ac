// Tagline and origin saves on real files: a list saved to a program directory loads back
// the same, and the save leaves no other file behind. Bit 0 of the first byte is
// SortEntries, bit 1 the origin file; the rest is the file the list is read from.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "config/settings.h"
#include "fuzz_check.h"
#include "resources/entry_list.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sort = (data[0] & 1) != 0;
  const bool origins = (data[0] & 2) != 0;
  const kvn::EntryList entries =
      kvn::ParseEntries(std::string(kvn::fuzz::AsText(data + 1, size - 1)), sort);

  const kvn::test::TempDir dir;
  kvn::Settings settings;
  settings.SortEntries = sort;
  // A new file is CP437; read back it must be CP437 too, even where its bytes happen to
  // form UTF-8 (detection would take them for it, as it would any such user file).
  settings.Charset = "CP437";
  kvn::EntryFile new_file;
  const kvn::IoStatus saved = origins ? kvn::SaveOrigins(dir.path(), settings, entries, new_file)
                                      : kvn::SaveTaglines(dir.path(), settings, entries, new_file);
  Check(saved.ok(), "a save to a writable directory succeeds");
  const kvn::LoadedEntries loaded =
      origins ? kvn::LoadOrigins(dir.path(), settings) : kvn::LoadTaglines(dir.path(), settings);
  Check(loaded.entries == entries, "a saved file loads back the same list");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  Check(files == 1, "a save leaves no temporary file behind");
  return 0;
}

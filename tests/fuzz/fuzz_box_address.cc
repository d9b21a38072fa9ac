// The box file: whatever it holds, the address part is " (" ... ")" on one line, no longer
// than its two lines allow, and it comes from the first "*.BFG" by name: a later box file
// beside it changes nothing. Bits 0-1 of the first byte pick how the file is named.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finish/box_address.h"
#include "fuzz_check.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;

constexpr std::size_t kLongest = 2 + (255 - 8) + 1 + (255 - 10) + 1;

const char* BoxFileName(std::uint8_t pick) {
  switch (pick % 4) {
    case 0:
      return "POINT.BFG";
    case 1:
      return "point.bfg";
    case 2:
      return "Box.Bfg";
    default:
      return "A.B.BFG";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string content(kvn::fuzz::AsText(data + 1, size - 1));
  const std::string name = BoxFileName(data[0]);

  const kvn::test::TempDir alone;
  kvn::test::WriteFile(alone / name, content);
  const std::string suffix = kvn::BoxAddressSuffix(alone.path());
  Check(suffix.size() >= 4 && suffix.rfind(" (", 0) == 0 && suffix.back() == ')',
        "address part is \" (\" ... \")\"");
  Check(suffix.find('.', 2) != std::string::npos, "the two lines are joined by a dot");
  Check(kvn::fuzz::IsOneLine(suffix), "address part is one line");
  Check(suffix.size() <= kLongest, "address part within its two cut lines");

  // "~" sorts after every letter, so this file is never the first one.
  const kvn::test::TempDir two;
  kvn::test::WriteFile(two / name, content);
  kvn::test::WriteFile(two / "~~.BFG", "12345678SPAET\r\n1234567890SPAET\r\n");
  Check(kvn::BoxAddressSuffix(two.path()) == suffix, "the first box file by name counts");
  return 0;
}

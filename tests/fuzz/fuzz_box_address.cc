// The box file: whatever it holds, the address part is " (" ... ")" on one line, no longer
// than its two lines allow, made of the first line without its first 8 characters and
// the second without its first 10. Which file is read is the unit tests' affair.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_reader.h"
#include "finish/box_address.h"
#include "fuzz_check.h"

namespace {

using kvn::fuzz::Check;

constexpr std::size_t kLineWidth = 255;
constexpr std::size_t kLongest = 2 + (kLineWidth - 8) + 1 + (kLineWidth - 10) + 1;

std::string WithoutFirst(const std::string& line, std::size_t count) {
  return line.size() > count ? line.substr(count) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file as its reader takes it: CP437, or UTF-8 turned into CP437.
  const std::string decoded = kvn::fuzz::ReadAsUserFile(kvn::fuzz::AsText(data, size));
  const std::string_view text = decoded;
  const std::string suffix = kvn::BoxAddressOfText(text);
  Check(suffix.size() >= 4 && suffix.rfind(" (", 0) == 0 && suffix.back() == ')',
        "address part is \" (\" ... \")\"");
  Check(kvn::fuzz::IsOneLine(suffix), "address part is one line");
  Check(suffix.size() <= kLongest, "address part within its two cut lines");
  const auto lines = kvn::SplitTextLines(text, kLineWidth);
  const std::string first = lines.empty() ? "" : WithoutFirst(lines[0], 8);
  const std::string second = lines.size() < 2 ? "" : WithoutFirst(lines[1], 10);
  Check(suffix == " (" + first + "." + second + ")", "the two lines, joined by a dot");
  return 0;
}

// The text reader never gives a line end or Ctrl-Z inside a line, keeps every byte
// before the first Ctrl-Z, and cuts to the width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t width = data[0] % 8 == 0 ? kvn::kWholeLine : data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string_view before_eof = text.substr(0, text.find('\x1a'));
  std::size_t content = 0;
  for (const std::string& line : kvn::SplitTextLines(text, width)) {
    if (line.find_first_of("\r\n\x1a") != std::string::npos) std::abort();
    if (width != kvn::kWholeLine && line.size() > width) std::abort();
    content += line.size();
  }
  std::size_t expected = 0;
  for (char c : before_eof) expected += (c != '\r' && c != '\n');
  if (width == kvn::kWholeLine && content != expected) std::abort();
  return 0;
}

/*
 * Finds the first box file in the host directory, decodes it and cuts the address parts out of its
 * first two lines by fixed character counts.
 */
#include "finish/box_address.h"

#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "platform/dos_error.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kLineWidth = 255;

// A line of `count` characters or fewer gives an empty string, which also keeps substr within
// range.
std::string WithoutFirst(const std::string& line, std::size_t count) {
  return line.size() > count ? line.substr(count) : std::string();
}

}  // namespace

Result<std::string> BoxAddressSuffix(const std::string& host_dir, Charset charset) {
  const auto box_file = FindFirstMatch(host_dir, "*.BFG");
  if (!box_file) return std::string(kUnknownBoxAddress);
  ReadResult file = ReadWholeFile(*box_file);
  if (!file.status.ok()) {
    // A box file that does not open is no failure; one that opens and breaks off is.
    if (file.status.operation == kOpOpen) return std::string(kUnknownBoxAddress);
    return file.status;
  }
  return BoxAddressOfText(DecodeText(std::move(file.data), charset).text);
}

// "12345678Ann" and "1234567890Lee" give " (Ann.Lee)"; two lines that are too short give " (.)".
std::string BoxAddressOfText(std::string_view text) {
  TextReader reader(text);
  const std::string first = WithoutFirst(reader.ReadLine(kLineWidth), 8);
  const std::string second = WithoutFirst(reader.ReadLine(kLineWidth), 10);
  return " (" + first + "." + second + ")";
}

}  // namespace kvn

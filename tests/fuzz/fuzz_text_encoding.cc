// The two encodings of the user's files: the decoding step covers every byte once, a CP437
// reading is the bytes themselves, a file is UTF-8 only when it is (or has the mark),
// and every CP437 text survives the way through UTF-8 and back, under a forced reading
// and under detection alike (the latter once a character above 127 comes before any
// Ctrl-Z, which ends what detection looks at); EncodesAs agrees with the encoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_encoding.h"
#include "common/utf8.h"
#include "fuzz_check.h"

namespace {

using kvn::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = kvn::fuzz::AsText(data, size);

  std::size_t covered = 0;
  while (covered < bytes.size()) {
    const kvn::Utf8Step step = kvn::DecodeUtf8At(bytes, covered);
    Check(step.length >= 1 && covered + step.length <= bytes.size(), "a step covers its bytes");
    Check(step.kind != kvn::Utf8Step::Kind::kCut || covered + step.length == bytes.size(),
          "only the end cuts a character off");
    covered += step.length;
  }

  Check(kvn::DecodeText(std::string(bytes), kvn::Charset::kCp437).text == bytes,
        "a CP437 reading is the bytes");
  const kvn::TextEncoding detected = kvn::DetectEncoding(bytes);
  const std::string_view before_eof = bytes.substr(0, bytes.find('\x1a'));
  if (detected == kvn::TextEncoding::kUtf8 && !bytes.starts_with(kvn::kUtf8Bom))
    Check(kvn::IsWellFormedUtf8(before_eof), "only well-formed UTF-8 is taken for UTF-8");

  const std::string utf8 = kvn::EncodeText(bytes, kvn::TextEncoding::kUtf8);
  Check(kvn::DecodeText(utf8, kvn::Charset::kUtf8).text == bytes,
        "every CP437 byte survives CP437 -> UTF-8 -> CP437");
  Check(kvn::IsWellFormedUtf8(utf8), "the encoding is well-formed UTF-8");
  Check(kvn::EncodesAs(bytes, kvn::TextEncoding::kUtf8, utf8) &&
            !kvn::EncodesAs(bytes, kvn::TextEncoding::kUtf8, utf8 + "x") &&
            (utf8.empty() ||
             !kvn::EncodesAs(bytes, kvn::TextEncoding::kUtf8, std::string_view(utf8).substr(1))),
        "EncodesAs answers as a comparison with the encoding does");
  bool high = false;
  for (char c : before_eof) high = high || static_cast<unsigned char>(c) >= 0x80;
  if (high)
    Check(kvn::DecodeText(utf8).text == bytes, "detection reads the encoding back the same");

  (void)kvn::fuzz::ReadAsUserFile(bytes);
  std::string forced = kvn::DecodeText(std::string(bytes), kvn::Charset::kUtf8).text;
  Check(kvn::DecodeText(kvn::EncodeText(forced, kvn::TextEncoding::kUtf8), kvn::Charset::kUtf8)
                .text == forced,
        "a forced UTF-8 reading survives the way back");
  return 0;
}

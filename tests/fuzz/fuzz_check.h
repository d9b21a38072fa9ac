// Property checks of the fuzz targets: a broken property names itself and aborts, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text_encoding.h"
#include "common/text_reader.h"

namespace kvn::fuzz {

inline void Check(bool ok, const char* property) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// True when `s` holds no line end and no Ctrl-Z: what no line of a text reader may hold.
inline bool IsOneLine(std::string_view s) {
  return s.find_first_of("\r\n\x1a") == std::string_view::npos;
}

// How many lines SplitTextLineViews(text) gives, counted without the list.
inline std::size_t LineCount(std::string_view text) {
  TextReader reader(text);
  std::size_t lines = 0;
  for (; !reader.AtEnd(); ++lines) reader.ReadLineView();
  return lines;
}

// A user file's bytes as its reader takes them: the CP437 text of the detected reading
// (the bytes themselves for CP437). Checks on the way that the reading keeps the lines
// (as many lines, every Ctrl-Z) and that the text survives the way through
// UTF-8 and back, as it does when a list is saved in UTF-8 and read again.
inline std::string ReadAsUserFile(std::string_view bytes) {
  const DecodedText decoded = DecodeText(std::string(bytes));
  const std::string_view raw = bytes.substr(decoded.format.bom ? kUtf8Bom.size() : 0);
  // A reading that kept the bytes as they are keeps their lines and Ctrl-Zs too.
  const bool as_is = decoded.text == raw;
  Check(as_is || std::count(raw.begin(), raw.end(), '\x1a') ==
                     std::count(decoded.text.begin(), decoded.text.end(), '\x1a'),
        "the reading keeps every Ctrl-Z");
  Check(decoded.text.size() <= 3 * raw.size(), "no character becomes more than three");
  Check(as_is || LineCount(decoded.text) == LineCount(raw), "the reading keeps the lines");
  Check(DecodeText(EncodeText(decoded.text, TextEncoding::kUtf8), Charset::kUtf8).text ==
            decoded.text,
        "every CP437 byte survives CP437 -> UTF-8 -> CP437");
  return decoded.text;
}

}  // namespace kvn::fuzz

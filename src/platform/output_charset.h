// The character set that text goes out in to another program: the locale's (what a mail
// program reads from a signature command), UTF-8, or Latin-1. Text inside the program is
// CP437; bytes below 128 go out as they are, every other byte as its character in the
// set, or "?" where the set lacks it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kvn {

struct OutputCharset {
  std::string name;  // the codeset as iconv knows it, e.g. "UTF-8", "ISO-8859-15"
  bool utf8 = false;
  // One byte a character with characters above 127: a set a mail in 8-bit text can be
  // written in (the Latin sets, KOI8-R, ...); plain ASCII is none.
  bool eight_bit = false;
  std::array<std::string, 128> upper;  // CP437 bytes 128..255 in this set
};

// The set named `codeset`; a name iconv does not know gives plain ASCII ("?" above 127).
OutputCharset OutputCharsetNamed(const std::string& codeset);

// The LC_CTYPE locale's set (the locale is taken from the environment first).
OutputCharset LocaleOutputCharset();

// `cp437` in `charset`.
std::string EncodeForOutput(std::string_view cp437, const OutputCharset& charset);

}  // namespace kvn

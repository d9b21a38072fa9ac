#include "platform/output_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "common/cp437.h"

namespace kvn {

namespace {

bool IsUtf8Name(std::string_view name) {
  std::string folded;
  for (char c : name)
    if (c != '-' && c != '_') folded += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return folded == "UTF8";
}

// One character through iconv, or "?" when the set lacks it.
std::string Convert(iconv_t cd, char32_t c) {
  std::string utf8;
  AppendUtf8(utf8, c);
  char out[16];
  char* in_ptr = utf8.data();
  std::size_t in_left = utf8.size();
  char* out_ptr = out;
  std::size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0)
    return "?";
  // The shift back to the initial state, for stateful sets.
  iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
  return std::string(out, static_cast<std::size_t>(out_ptr - out));
}

}  // namespace

OutputCharset OutputCharsetNamed(const std::string& codeset) {
  OutputCharset charset;
  charset.name = codeset;
  charset.utf8 = IsUtf8Name(codeset);
  if (charset.utf8) {
    for (std::size_t i = 0; i < charset.upper.size(); ++i)
      AppendUtf8(charset.upper[i], Cp437ToUnicode(static_cast<std::uint8_t>(128 + i)));
    return charset;
  }
  iconv_t cd = iconv_open(codeset.c_str(), "UTF-8");
  // iconv_open answers (iconv_t)-1 for a charset it cannot convert to.
  const bool opened = cd != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  for (std::size_t i = 0; i < charset.upper.size(); ++i) {
    std::string& out = charset.upper[i];
    out = !opened ? "?" : Convert(cd, Cp437ToUnicode(static_cast<std::uint8_t>(128 + i)));
    if (out.size() == 1 && static_cast<unsigned char>(out[0]) >= 128) charset.eight_bit = true;
  }
  if (opened) iconv_close(cd);
  // A set with a character of several bytes is no 8-bit one, whatever else it holds.
  for (const std::string& out : charset.upper)
    if (out.size() != 1) charset.eight_bit = false;
  return charset;
}

OutputCharset LocaleOutputCharset() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return OutputCharsetNamed(codeset != nullptr && *codeset != '\0' ? codeset : "ANSI_X3.4-1968");
}

std::string EncodeForOutput(std::string_view cp437, const OutputCharset& charset) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 8);
  for (char c : cp437) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 128) {
      out += c;
    } else {
      out += charset.upper[b - 128];
    }
  }
  return out;
}

}  // namespace kvn

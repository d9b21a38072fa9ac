/*
 * Makes strings fit to print on a terminal: one path decodes UTF-8 step by step and masks what
 * would act, the other turns each CP437 byte into a glyph.
 */
#include "common/terminal_text.h"

#include <cstdint>

#include "common/cp437.h"
#include "common/utf8.h"

namespace kvn {

namespace {

// U+0080 to U+009F count as well, since a terminal may take U+009B as ESC [.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = DecodeUtf8At(text, i);
    if (step.kind != Utf8Step::Kind::kChar) {
      // Each byte of a bad sequence counts on its own.
      out.append(step.length, '?');
    } else if (IsControl(step.code)) {
      out.push_back('?');
    } else {
      out.append(text.substr(i, step.length));
    }
    i += step.length;
  }
  return out;
}

std::string Cp437Shown(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace kvn

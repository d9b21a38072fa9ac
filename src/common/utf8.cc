/*
 * Decodes one UTF-8 sequence at a time. The lead byte sets the length, the first code bits and the
 * range of the second byte; the loop then adds six bits for each continuation byte. Every result
 * covers at least one byte, so callers that advance by length always make progress.
 */
#include "common/utf8.h"

namespace kvn {

Utf8Step DecodeUtf8At(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {Utf8Step::Kind::kChar, lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  // The second byte's range also excludes overlong forms, surrogates and > U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8Step::Kind::kBad, 0, 1};
  }
  for (std::size_t k = 1; k < length; ++k) {
    // Checked before the byte is read; the k bytes seen so far were all valid.
    if (pos + k >= text.size()) return {Utf8Step::Kind::kCut, 0, k};
    const auto next = static_cast<unsigned char>(text[pos + k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
      return {Utf8Step::Kind::kBad, 0, k};
    // E2 82 AC: code goes from 2 to 0x82 and then to 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  return {Utf8Step::Kind::kChar, code, length};
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = DecodeUtf8At(text, i);
    if (step.kind != Utf8Step::Kind::kChar) return false;
    i += step.length;
  }
  return true;
}

}  // namespace kvn

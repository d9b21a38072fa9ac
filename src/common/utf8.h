// One step of UTF-8 decoding, the only one in the system.
//
// Rule for bad bytes: a sequence is well formed when its lead byte is C2..F4, it has
// the continuation bytes (80..BF) the lead asks for, and it encodes neither an overlong
// form, nor a surrogate, nor anything beyond U+10FFFF. Anything else is bad and covers
// as few bytes as possible: the lead alone, or the lead with the continuation bytes seen
// before the first byte that breaks the sequence (the "maximal subpart" of Unicode). A
// sequence cut off by the end of the input is reported as such, so that a reader of a
// stream can wait for the rest.
#pragma once

#include <cstddef>
#include <string_view>

namespace kvn {

struct Utf8Step {
  enum class Kind { kChar, kBad, kCut };
  Kind kind = Kind::kBad;
  char32_t code = 0;       // the character, for kChar
  std::size_t length = 1;  // bytes covered: the whole character, the bad bytes or the rest
};

// The character that starts at `pos` of `text` (pos < text.size()).
Utf8Step DecodeUtf8At(std::string_view text, std::size_t pos);

// True when every byte of `text` belongs to a well-formed sequence.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace kvn

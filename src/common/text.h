// Small text helpers shared by both programs. Texts are CP437 bytes in std::string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvn {

// Upper-cases the letters a to z only; umlauts and every other byte stay. The one
// case fold of the system: INI keys, macros, file names, hot keys.
constexpr char FoldAZ(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr std::uint8_t FoldAZ(std::uint8_t c) {
  return static_cast<std::uint8_t>(FoldAZ(static_cast<char>(c)));
}
std::string UpperAZ(std::string_view text);

// The first `width` bytes of `text` (all of it when shorter).
std::string CutToWidth(std::string_view text, std::size_t width);

// Index of the first occurrence of `needle` in `text`, both folded with UpperAZ;
// std::string_view::npos when absent or when `needle` is empty (an empty marker or
// switch matches nothing).
std::size_t FindNoCase(std::string_view needle, std::string_view text);

// True when FindNoCase finds `needle` in `text`.
inline bool ContainsNoCase(std::string_view needle, std::string_view text) {
  return FindNoCase(needle, text) != std::string_view::npos;
}

// Replaces the first occurrence of `macro` (compared with UpperAZ) by `replacement`.
// Returns false and leaves `line` alone when the macro is absent.
bool ReplaceFirstNoCase(std::string& line, std::string_view macro, std::string_view replacement);

}  // namespace kvn

// Property checks of the fuzz targets: a broken property names itself and aborts, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

}  // namespace kvn::fuzz

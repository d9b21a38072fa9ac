// Files the program carries in itself: the samples that kelvan --init writes.
#pragma once

#include <span>
#include <string_view>

namespace kvn {

struct EmbeddedFile {
  std::string_view name;   // "KELVAN.SIG"
  std::string_view bytes;  // as the source file holds them
  bool cp437 = false;      // CP437 with CR LF; otherwise UTF-8 with LF
};

// The sample signature, tagline, origin and tearline files (CP437, CR LF, as in
// examples/) and the KELVAN.INI that --init writes (UTF-8, LF).
std::span<const EmbeddedFile> InitSampleFiles();

}  // namespace kvn

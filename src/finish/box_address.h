// The address part of the netmail origin line, from the host's box file.
#pragma once

#include <string>
#include <string_view>

#include "common/text_encoding.h"
#include "platform/result.h"

namespace kvn {

// Fallback when the host directory holds no readable "*.BFG" file.
inline constexpr const char* kUnknownBoxAddress = " (Unknown)";

// " (" + first line without its first 8 characters + "." + second line without its
// first 10 characters + ")", from the first "*.BFG" file (byte order of the names,
// case-blind) in `host_dir`; kUnknownBoxAddress when there is none or it cannot be
// opened; the failure of a box file that opens but cannot be read. The box file is read
// in CP437 or UTF-8 like the user's files.
Result<std::string> BoxAddressSuffix(const std::string& host_dir, Charset charset = Charset::kAuto);

// The address part made of a box file's text: " (" + first line without its first 8
// characters + "." + second line without its first 10 characters + ")".
std::string BoxAddressOfText(std::string_view text);

}  // namespace kvn

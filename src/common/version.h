// The version label shown by the banner, the MAILER token, the default tearline, the
// default resource entries and the title line.
#pragma once

#include <string_view>

namespace kvn {

inline constexpr std::string_view kVersionLabel = "1.52 Pro";

}  // namespace kvn

// The process environment.
#pragma once

#include <optional>
#include <string>

namespace kvn {

// The value of environment variable `name`, or nothing when it is not set.
std::optional<std::string> GetEnv(const char* name);

}  // namespace kvn

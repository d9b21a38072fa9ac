/*
 * Copies an environment variable's value; one set but empty yields "", not nothing.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace kvn {

std::optional<std::string> GetEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace kvn

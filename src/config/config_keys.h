// The keys of KELVAN.INI: one table that the loader applies and the setup check
// compares the user's keys with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "config/settings.h"

namespace kvn {

struct ConfigKey {
  std::string_view name;  // as the user writes it; looked up case-blind
  // The setting it sets: a text (cut to `width`), a yes/no or a number.
  std::variant<std::string Settings::*, bool Settings::*, std::int16_t Settings::*> setting;
  std::size_t width = 0;  // texts only
};

// Every key, in the order the loader looks them up.
std::span<const ConfigKey> ConfigKeys();

}  // namespace kvn

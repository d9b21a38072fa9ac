// The data record of a dialog: one field per data-carrying view, in insertion order
// (an input line holds a text, a list box its focused index).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace kvn::tv {

using TDataField = std::variant<std::string, int>;
using TDataRecord = std::vector<TDataField>;

}  // namespace kvn::tv

// kelvan --init [DIR]: a program directory with the sample files to start from.
#pragma once

#include <string>
#include <string_view>

#include "entry/embedded_file.h"

namespace kvn {

// The text --init writes for `file`: UTF-8 with LF line ends, whatever the sample's
// encoding, so that a Linux editor shows it right.
std::string InitFileText(const EmbeddedFile& file);

// The German next steps after --init, one line each (UTF-8). `given_dir` is the
// directory named on the command line as an absolute path, empty when the usual rules
// chose it; `xp` is $XP as the environment holds it.
std::string InitNextSteps(std::string_view given_dir, std::string_view xp);

}  // namespace kvn

#include "cli/options.h"

namespace kvn {

bool IsOptionWord(std::string_view word) {
  return word.starts_with("--");
}

std::string UnknownOptionLine(std::string_view program, std::string_view word) {
  return "Unbekannte Option: " + std::string(word) + " (Hilfe: " + std::string(program) +
         " --help)";
}

}  // namespace kvn

/*
 * Classifies command-line words by their text alone.
 */
#include "cli/options.h"

namespace kvn {

std::string_view LongOptionName(std::string_view word) {
  if (word == "-h") return "--help";
  if (word == "-V") return "--version";
  return word;
}

bool IsOptionWord(std::string_view word) {
  // A bare "--" counts as an option too, while "-x" does not.
  return LongOptionName(word).starts_with("--");
}

std::string UnknownOptionLine(std::string_view program, std::string_view word) {
  return "Unbekannte Option: " + std::string(word) + " (Hilfe: " + std::string(program) +
         " --help)";
}

}  // namespace kvn

// What both programs do with a word of their command line that looks like an option.
#pragma once

#include <string>
#include <string_view>

namespace kvn {

// The long option a word stands for: "-h" is "--help" and "-V" is "--version", as in
// other Unix tools (a file named "-h" is then reached as "./-h"); any other word is
// itself.
std::string_view LongOptionName(std::string_view word);

// A word beginning with "--", or a short option, is an option, never a file name.
bool IsOptionWord(std::string_view word);

// The German line for an option the program does not have, naming it and the help
// option, for instance "Unbekannte Option: --bogus (Hilfe: kelvan --help)" (UTF-8).
std::string UnknownOptionLine(std::string_view program, std::string_view word);

// The exit code of a command line the program does not understand.
inline constexpr int kUsageExitCode = 2;

}  // namespace kvn

// Text bound for a terminal (console lines, reports on standard error, the log) that
// holds names from outside the program: file names, paths, environment and setting
// values. A file called "\e]0;TITLE\a" must not set the terminal's title.
#pragma once

#include <string>
#include <string_view>

namespace kvn {

// `text` as UTF-8 that a terminal only shows: well-formed characters stay, and every C0
// control (TAB, CR and LF included), DEL, C1 control and byte that is no UTF-8 becomes
// "?", one for each such byte or character.
std::string TerminalSafe(std::string_view text);

// CP437 text of the user's files as the dialog shows it: every byte its glyph, so a tab
// is "○" and ESC "←", and nothing of it acts on the terminal.
std::string Cp437Shown(std::string_view cp437);

}  // namespace kvn

// The board macro file: boards of at most 50 characters; a record for exactly the lines
// that begin with "A=" (any case), each the record of its line; a record written the way BOARDMAK
// writes it reads back the same; numbers in 0..65535 read as themselves; and the lookup gives the
// first record whose non-empty board occurs in the marker line, or none when no record's
// board does. The marker line is the text before the first NUL byte, or without one the
// file's first line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"
#include "fuzz_check.h"
#include "resources/board_macro.h"

namespace {

using kvn::fuzz::Check;

constexpr std::size_t kLineWidth = 255;

bool SameRecord(const kvn::BoardMacro& a, const kvn::BoardMacro& b) {
  return a.board == b.board && a.signature == b.signature && a.tagline == b.tagline &&
         a.origin == b.origin;
}

std::string Hex(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(value));
  return text;
}

// The record as BOARDMAK writes it; `hex` writes the numbers in the "$" form.
std::string RecordLine(const kvn::BoardMacro& m, bool hex) {
  const auto number = [hex](std::uint16_t v) { return hex ? Hex(v) : std::to_string(v); };
  return "A=" + m.board + ";S=" + number(m.signature) + ";T=" + number(m.tagline) +
         ";O=" + number(m.origin) + ";";
}

void CheckNumbers(std::string_view text) {
  if (text.size() < 2) return;
  const auto value = static_cast<std::uint16_t>(static_cast<unsigned char>(text[0]) << 8 |
                                                static_cast<unsigned char>(text[1]));
  Check(kvn::ParseMacroNumber(std::to_string(value)) == value, "decimal number reads back");
  Check(kvn::ParseMacroNumber(Hex(value)) == value, "hex number reads back");
  Check(kvn::ParseMacroNumber(" +" + std::to_string(value)) == value, "blanks and sign allowed");
  Check(kvn::ParseMacroNumber(std::to_string(value + 65536u)) == 0, "beyond 65535 reads as 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = kvn::fuzz::AsText(data, size);
  const std::size_t nul = input.find('\0');
  // The file as its reader takes it: CP437, or UTF-8 turned into CP437.
  const std::string decoded =
      kvn::fuzz::ReadAsUserFile(nul == std::string_view::npos ? input : input.substr(nul + 1));
  const std::string_view text = decoded;
  const std::string marker = nul == std::string_view::npos
                                 ? kvn::TextReader(text).ReadLine(kLineWidth)
                                 : std::string(input.substr(0, nul));

  const std::vector<kvn::BoardMacro> macros = kvn::ParseBoardMacros(text);
  std::size_t next = 0;
  for (const std::string& line : kvn::SplitTextLines(text, kLineWidth)) {
    const std::optional<kvn::BoardMacro> record = kvn::ParseMacroLine(line);
    Check(record.has_value() ==
              (line.size() >= 2 && (line[0] == 'A' || line[0] == 'a') && line[1] == '='),
          "a record is a line that begins with A=");
    if (!record) continue;
    Check(next < macros.size() && SameRecord(macros[next], *record), "records in file order");
    ++next;
  }
  Check(next == macros.size(), "no record beyond the file's lines");

  for (const kvn::BoardMacro& m : macros) {
    Check(m.board.size() <= kvn::kBoardNameWidth, "board within 50 characters");
    Check(m.board.find(';') == std::string::npos, "a board ends at its semicolon");
    for (bool hex : {false, true}) {
      const std::optional<kvn::BoardMacro> again = kvn::ParseMacroLine(RecordLine(m, hex));
      Check(again && SameRecord(*again, m), "a written record reads back the same");
    }
  }

  const std::optional<kvn::BoardMacro> found = kvn::FindBoardMacro(macros, marker);
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < macros.size() && !first; ++i)
    if (!macros[i].board.empty() && marker.find(macros[i].board) != std::string::npos) first = i;
  Check(found.has_value() == first.has_value(), "found exactly when some board occurs");
  if (first && found) Check(SameRecord(*found, macros[*first]), "the first matching record wins");

  CheckNumbers(input);
  return 0;
}

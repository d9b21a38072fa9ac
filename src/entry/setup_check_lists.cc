// The list and macro parts of the setup check.
#include <unordered_map>
#include <vector>

#include "common/cp437.h"
#include "common/cp437_replacement.h"
#include "common/macro_line.h"
#include "common/terminal_text.h"
#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "common/utf8.h"
#include "entry/setup_check.h"
#include "resources/board_macro.h"
#include "resources/entry_list.h"
#include "tearline/tearline_choice.h"

namespace kvn {

namespace {

// The widths an entry must keep to fit its line of a message.
constexpr std::size_t kTaglineWidth = 75;  // "... " + tagline within 79 columns
// An entry of exactly this length still passes, since only longer lines are reported.
constexpr std::size_t kOriginWidth = 80;
// Limit for the finished origin line, prefix and address included, so it can be broken by an
// origin that keeps within kOriginWidth.
constexpr std::size_t kOriginLineWidth = 79;

std::string Where(std::string_view name, std::size_t number) {
  return std::string(name) + " Zeile " + std::to_string(number) + ": ";
}

// The findings are UTF-8 while the checked text is CP437, so file text has to pass through
// Cp437Shown before it is joined to a message.
std::string Quoted(std::string_view cp437) {
  return "\"" + Cp437Shown(cp437) + "\"";
}

// `text` cut to `width`, with "..." where it was cut.
std::string ShownCut(std::string_view text, std::size_t width) {
  // The dots are added unconditionally, so callers pass only text already known to be longer than
  // `width`.
  return "\"" + Cp437Shown(text.substr(0, width)) + "...\"";
}

// True for a comment that looks like a board's line gone astray: it holds "A=" but does
// not begin with it, nor with a mark a user comments a line out with (";", "#", "//",
// "REM").
bool StrayBoardLine(std::string_view line) {
  // The text sought is the first argument here, the line searched the second.
  if (!ContainsNoCase("A=", line)) return false;
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const std::string_view rest = line.substr(start);
  // The word must stand alone: "REM A=X" is a commented-out line, "REMARK A=X" is not. substr
  // copes with a shorter rest, and rest[3] is read only when the rest is longer than the three
  // letters.
  const bool rem = UpperAZ(rest.substr(0, 3)) == "REM" &&
                   (rest.size() == 3 || rest[3] == ' ' || rest[3] == '\t');
  return !(rest.starts_with(';') || rest.starts_with('#') || rest.starts_with("//") || rem);
}

// Why the reader takes a board's line otherwise than it reads; nothing when it takes it
// as written.
std::optional<std::string> MacroMisread(std::string_view line) {
  const MacroPieces pieces = SplitMacroLine(line);
  // This test comes first because the loop below indexes the pieces up to kMacroFieldCount, which
  // is only meaningful when that many were completed.
  if (pieces.count < kMacroFieldCount)
    return "hat " + std::to_string(pieces.count) + " statt 4 mit \";\" abgeschlossene Felder";
  // Starts at 1 because the first field holds the board's name, not a number. Only the first bad
  // field is named.
  for (std::size_t i = 1; i < kMacroFieldCount; ++i) {
    if (!IsMacroNumber(MacroFieldValue(pieces.piece[i])))
      return "Feld " + Quoted(pieces.piece[i]) + " ist keine Zahl von 0 bis 65535 und gilt als 0";
  }
  return std::nullopt;
}

}  // namespace

void CheckMacroText(std::string_view text, std::string_view name, const ListSizes& sizes,
                    SetupFindings& findings) {
  std::unordered_map<std::string, std::size_t> first_line;
  TextReader reader(text);
  for (std::size_t number = 1; !reader.AtEnd(); ++number) {
    const std::string line = reader.ReadLine();
    // A line the reader takes for no board at all is normally a comment, so it stays silent unless
    // StrayBoardLine finds a misplaced "A=" in it.
    const auto macro = ParseMacroLine(line);
    const std::string where = Where(name, number);
    if (!macro) {
      if (StrayBoardLine(line))
        findings.Problem(where + "nicht verstanden: " + Quoted(line) + " beginnt nicht mit A=");
      continue;
    }
    // A misread line gets this one finding: it is neither entered in first_line nor compared with
    // the list sizes, as its numbers are not those the user wrote.
    if (const auto misread = MacroMisread(line)) {
      findings.Problem(where + "nicht verstanden: " + Quoted(line) + " " + *misread);
      continue;
    }
    if (macro->board.empty()) continue;
    const auto [it, first] = first_line.try_emplace(macro->board, number);
    if (!first) {
      findings.Problem(where + "Brett " + Quoted(macro->board) + " steht schon in Zeile " +
                       std::to_string(it->second) + "; diese Zeile gilt nie");
      continue;
    }
    // One S= number serves both signature lists, so it is reported only when it exceeds the longer
    // one. With 5 EM and 3 NM signatures, S=4 passes and S=6 is a problem. The numbers count from
    // 1, so the list size itself is valid, and 0 is not reported.
    const std::size_t signatures = std::max(sizes.em_signatures, sizes.nm_signatures);
    if (macro->signature > signatures)
      findings.Problem(where + "S=" + std::to_string(macro->signature) + ", aber " + sizes.em_name +
                       " hat " + std::to_string(sizes.em_signatures) + " und " + sizes.nm_name +
                       " " + std::to_string(sizes.nm_signatures) + " Signaturen");
    if (macro->tagline > sizes.taglines)
      findings.Problem(where + "T=" + std::to_string(macro->tagline) + ", aber " + sizes.tag_name +
                       " hat " + std::to_string(sizes.taglines) + " Taglines");
    if (macro->origin > sizes.origins)
      findings.Problem(where + "O=" + std::to_string(macro->origin) + ", aber " + sizes.org_name +
                       " hat " + std::to_string(sizes.origins) + " Origins");
  }
}

void CheckEntryText(std::string_view text, std::string_view name, EntryKind kind,
                    const std::optional<std::string>& address_suffix, SetupFindings& findings) {
  const bool tagline = kind == EntryKind::Tagline;
  const bool origin = kind == EntryKind::Origin;
  const std::size_t width = tagline ? kTaglineWidth : kOriginWidth;
  std::unordered_map<std::string, std::size_t> first_line;
  TextReader reader(text);
  for (std::size_t number = 1; !reader.AtEnd(); ++number) {
    const std::string line = reader.ReadLine();
    const std::string where = Where(name, number);
    // Measured on the whole line, before it is cut below. Since the text is CP437, one byte is one
    // column. Tearlines get no length finding.
    if ((tagline || origin) && line.size() > width)
      findings.Problem(where + (tagline ? "Tagline" : "Origin") + " länger als " +
                       std::to_string(width) + " Zeichen (" + std::to_string(line.size()) +
                       "): " + ShownCut(line, width));
    // The text the list holds: tearlines keep 255 characters, the other lists 80.
    const std::string entry =
        line.substr(0, kind == EntryKind::Tearline ? kTearlineFileWidth : kEntryWidth);
    // The entry goes in as cut, because that is what the list holds. " * Origin: " takes 11
    // columns and a suffix like " (2:240/5.1)" 12, which leaves 56 for the text: an origin of 57
    // gives 80 columns and is reported. Without an address this check is left out.
    if (origin && address_suffix) {
      const std::string origin_line = " * Origin: " + entry + *address_suffix;
      if (origin_line.size() > kOriginLineWidth)
        findings.Problem(where + "die Originzeile mit Adresse hat " +
                         std::to_string(origin_line.size()) +
                         " statt höchstens 79 Spalten: " + Quoted(origin_line));
    }
    // Compares the cut entries, so two long lines that differ only beyond the cut count as the
    // same entry. Case and blanks matter.
    const auto [it, first] = first_line.try_emplace(entry, number);
    if (!first)
      findings.Problem(where + Quoted(entry) + " steht schon in Zeile " +
                       std::to_string(it->second));
  }
}

void CheckReplacedCharacters(std::string_view bytes, std::string_view name,
                             SetupFindings& findings) {
  // Left in, the mark would be decoded as a character of the file and could turn up among the
  // replaced ones.
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  // Each character once, in the order first met, with how often the file holds it.
  struct Replaced {
    std::string shown;
    std::size_t count = 0;
  };
  std::vector<Replaced> replaced;
  // Holds positions, not pointers, because `replaced` may move its elements when it grows.
  std::unordered_map<std::string, std::size_t> index;  // original bytes -> replaced[i]
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Utf8Step step = DecodeUtf8At(bytes, pos);
    const std::string_view original = bytes.substr(pos, step.length);
    pos += step.length;
    std::string cp437;
    std::string key, shown;
    if (step.kind != Utf8Step::Kind::kChar) {
      key = "";  // every bad byte under one line
      shown = "ungültiges Byte wird ?";
    } else if (step.code >= 0x80 && AppendCp437(cp437, step.code)) {
      key = std::string(original);
      shown = key + " wird " + Cp437Shown(cp437);
    } else {
      continue;
    }
    // replaced.size() is taken before the push_back, so it is the position the new element gets.
    // `shown` is moved only for a new key; later hits just raise the count.
    const auto [it, fresh] = index.try_emplace(key, replaced.size());
    if (fresh) replaced.push_back({std::move(shown)});
    ++replaced[it->second].count;
  }
  for (const Replaced& r : replaced)
    findings.Problem(std::string(name) + ": CP437 fehlt: " + r.shown + " (" +
                     std::to_string(r.count) + " mal)");
}

bool CheckHalfUtf8(std::string_view bytes, SetupFindings& findings) {
  // Byte 1A is the DOS end-of-file mark, so nothing behind it is judged. When it is absent, find
  // returns npos and substr keeps the whole text.
  const std::string_view text = bytes.substr(0, bytes.find('\x1a'));
  bool multi_byte = false;
  std::size_t line = 1;
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    // Counts LF, CR LF and a lone CR as one line end each: a CR directly before LF is passed over,
    // and the LF then counts.
    if (c == '\n' || (c == '\r' && (pos + 1 == text.size() || text[pos + 1] != '\n'))) ++line;
    if (static_cast<unsigned char>(c) < 0x80) {
      ++pos;
      continue;
    }
    const Utf8Step step = DecodeUtf8At(text, pos);
    if (step.kind != Utf8Step::Kind::kChar) {
      if (!multi_byte) return false;
      findings.Problem("gültiges UTF-8 bis auf Zeile " + std::to_string(line) +
                       ": als CP437 gelesen");
      return true;
    }
    multi_byte = true;
    pos += step.length;
  }
  return false;
}

bool LooksLikeLatin1(std::string_view bytes) {
  // Setting bit 20 hex folds upper case onto lower. Bytes from 80 up stay above 'z' and are no
  // letters.
  const auto letter = [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  const auto umlaut = [](unsigned char c) {
    return c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF || c == 0xC4 || c == 0xD6 || c == 0xDC;
  };
  bool between_letters = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // One such byte settles the matter even after a match, which is why the loop never returns
    // true early. C4, D6, DC and DF lie in this range too but are let through as umlauts.
    if (c >= 0xB0 && c <= 0xDF && !umlaut(c)) return false;
    // The size tests keep both neighbours inside the text. The FC in "für" counts; in "Grüße" FC
    // and DF adjoin, so neither has ASCII letters on both sides.
    if (umlaut(c) && i > 0 && i + 1 < bytes.size() &&
        letter(static_cast<unsigned char>(bytes[i - 1])) &&
        letter(static_cast<unsigned char>(bytes[i + 1])))
      between_letters = true;
  }
  return between_letters;
}

}  // namespace kvn

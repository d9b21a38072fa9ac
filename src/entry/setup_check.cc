/*
 * Examines the program directory, XP and the program's files, and collects what it finds as lines
 * in a SetupFindings. KELVAN.INI is parsed first, since its settings give the names and the
 * character set of the other files. The macro file comes last because its check needs the sizes of
 * the signature, tagline and origin lists. A file usually passes through Find, Describe and Found
 * before its content is checked, and a missing or unreadable one does not stop the rest.
 * RunCheckSetup prints the lines and turns the problem count into the exit code.
 */
#include "entry/setup_check.h"

#include <cstdio>

#include "cli/host_dir.h"
#include "common/cp437.h"
#include "common/terminal_text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "config/config_file.h"
#include "config/mail_type.h"
#include "finish/box_address.h"
#include "platform/dos_error.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "resources/board_macro.h"
#include "resources/entry_list.h"
#include "resources/signatures.h"
#include "tearline/tearline_choice.h"

namespace kvn {

namespace {

// One of the program's files as the check found it.
struct FoundFile {
  std::string path;
  std::string name;  // as the findings name it
  bool exists = false;
  // Stays false for a missing file too, so exists has to be tested first to tell the two cases
  // apart.
  bool readable = false;
  // The undecoded bytes, kept because line ends and encoding mistakes are judged on them and not
  // on the converted text.
  std::string bytes;
  DecodedText decoded;    // the CP437 text the program works with
  bool detected = false;  // the encoding was detected, not forced by Charset
};

// Path and name are set before the early return, so a missing file can still be named in the
// findings. The rest then keeps its defaults, with empty decoded text.
FoundFile Find(const std::string& program_dir, const std::string& file_name, Charset charset) {
  FoundFile file;
  file.path = ResolveNoCase(program_dir, file_name);
  file.name = FileNamePart(file.path);
  file.exists = FileExists(file.path);
  if (!file.exists) return file;
  ReadResult read = ReadWholeFile(file.path);
  file.readable = read.status.ok();
  // Taken over even when the read failed, so readable must be checked before the content is relied
  // on.
  file.bytes = std::move(read.data);
  file.decoded = DecodeText(file.bytes, charset);
  file.detected = charset == Charset::kAuto;
  return file;
}

std::string LineEnds(std::string_view bytes) {
  // Text from the first 0x1A on is not counted. Without one, find returns npos and substr keeps
  // the whole text.
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::size_t crlf = 0, lf = 0, cr = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++crlf;
      // Skips the LF of the pair, which would otherwise count again as a lone LF. "a\r\nb\nc\r"
      // gives one of each kind and so "gemischte Zeilenenden (CR LF, LF, CR)".
      ++i;
    } else if (bytes[i] == '\n') {
      ++lf;
    } else if (bytes[i] == '\r') {
      ++cr;
    }
  }
  std::vector<std::string> kinds;
  if (crlf) kinds.push_back("CR LF");
  if (lf) kinds.push_back("LF");
  if (cr) kinds.push_back("CR");
  if (kinds.empty()) return "ohne Zeilenende";
  if (kinds.size() == 1) return kinds.front();
  std::string mixed = "gemischte Zeilenenden (";
  for (std::size_t i = 0; i < kinds.size(); ++i) mixed += (i ? ", " : "") + kinds[i];
  return mixed + ")";
}

std::string EncodingName(const TextFormat& format) {
  return std::string(TextEncodingName(format.encoding)) + (format.bom ? " mit BOM" : "");
}

// "Taglines: /p/KELVAN.TAG gefunden, UTF-8, LF, 12 Einträge", or what applies without it.
// True when the file can be examined further.
bool Describe(const FoundFile& file, std::string_view what, std::string_view default_text,
              SetupFindings& findings, bool missing_is_problem = false) {
  const std::string head = std::string(what) + ": " + file.path;
  if (!file.exists) {
    const std::string line = head + " fehlt; " + std::string(default_text);
    // missing_is_problem concerns absence only; a file that exists but cannot be read is a problem
    // in either case.
    if (missing_is_problem)
      findings.Problem(line);
    else
      findings.Note(line);
    return false;
  }
  if (!file.readable) {
    findings.Problem(head + " kann nicht gelesen werden; " + std::string(default_text));
    return false;
  }
  return true;
}

// What the file's encoding costs: characters CP437 lacks, or UTF-8 or Latin-1 read as
// CP437 (UTF-8 up to a bad byte says more, and wins over the Latin-1 guess).
void CheckEncoding(const FoundFile& file, SetupFindings& findings) {
  if (file.decoded.format.encoding == TextEncoding::kUtf8) {
    CheckReplacedCharacters(file.bytes, file.name, findings);
  } else if (file.decoded.format.encoding == TextEncoding::kCp437) {
    // Tried only on a detected encoding: where Charset forces CP437, the choice was the user's. A
    // hit returns at once, so the Latin-1 guess does not add a second finding for the same bytes.
    if (file.detected && CheckHalfUtf8(file.bytes, findings)) return;
    if (LooksLikeLatin1(file.bytes)) findings.Problem("sieht nach Latin-1 aus, Charset = Latin-1?");
  }
}

// Call it only after Describe returned true, as it reports the file as found and uses its bytes.
// The encoding findings follow directly after the file's own line.
void Found(const FoundFile& file, std::string_view what, std::size_t entries,
           std::string_view entry_word, SetupFindings& findings) {
  findings.Note(std::string(what) + ": " + file.path + " gefunden, " +
                EncodingName(file.decoded.format) + ", " + LineEnds(file.bytes) + ", " +
                std::to_string(entries) + " " + std::string(entry_word));
  CheckEncoding(file, findings);
}

std::string Versioned(std::string_view text) {
  return std::string(text) + std::string(kVersionLabel);
}

void CheckHost(const std::optional<std::string>& xp, Charset charset,
               std::optional<std::string>& address_suffix, SetupFindings& findings) {
  // An unset XP and an empty one are treated alike from here on.
  const std::string value = xp.value_or("");
  if (const auto problem = XpProblem(value)) {
    findings.Problem(*problem);
    return;
  }
  findings.Note("XP = " + value + ": ein Verzeichnis");
  const auto box_file = FindFirstMatch(value, "*.BFG");
  Result<std::string> suffix = BoxAddressSuffix(value, charset);
  if (!suffix.ok()) {
    findings.Problem("Boxdatei " + box_file.value_or("") + " kann nicht gelesen werden");
    return;
  }
  // Set only on this path. After an XP problem or an unreadable box file it stays empty, which
  // tells the later entry checks that the suffix is not known.
  address_suffix = std::move(*suffix);
  // Both tests are needed: a *.BFG file can exist and still yield only the unknown address, and
  // then the note is the same as with no box file.
  if (box_file && *address_suffix != kUnknownBoxAddress)
    findings.Note("Boxdatei: " + *box_file + " gibt die Adresse" + Cp437Shown(*address_suffix));
  else
    findings.Note("Boxdatei: keine lesbare *.BFG in XP; Netmail-Origins enden auf" +
                  std::string(kUnknownBoxAddress));
}

}  // namespace

SetupFindings CheckSetup(const SetupInputs& in) {
  SetupFindings findings;
  const std::string& dir = in.program_dir.dir;
  findings.Note("Programmverzeichnis: " + dir + " (" + ProgramDirRuleText(in.program_dir.rule) +
                ")");
  // The check goes on after this problem, so the files are still listed one by one with what
  // applies without them.
  if (!DirExists(dir)) findings.Problem("das Programmverzeichnis " + dir + " gibt es nicht");

  // KELVAN.INI is always detected, as the program reads it; its settings decide how the
  // other files are read.
  Settings settings;
  const FoundFile ini = Find(dir, "KELVAN.INI", Charset::kAuto);
  // Runs before Describe has looked at the file, because the settings are needed even when
  // KELVAN.INI is missing; the text parsed is then empty.
  const ConfigEntries ini_entries = ParseConfigText(ini.decoded.text);
  ApplyConfigEntries(ini_entries, settings);
  const Charset charset = FileCharset(settings);

  std::optional<std::string> address_suffix;
  // Needs charset, so it has to follow the settings, and it fills address_suffix for the tagline
  // and origin checks below.
  CheckHost(in.xp, charset, address_suffix, findings);

  if (Describe(ini, "Einstellungen",
               "der Auswahldialog endet gleich mit \"Datei KELVAN.INI nicht gefunden\"", findings,
               true)) {
    findings.Note("Einstellungen: " + ini.path + " gefunden, " + EncodingName(ini.decoded.format) +
                  ", " + LineEnds(ini.bytes) + ", " + std::to_string(ini_entries.size()) +
                  " Einstellungszeilen");
    CheckEncoding(ini, findings);
    CheckConfigText(ini.decoded.text, ini.name, findings);
  }

  // Filled by the two lambdas below through their reference parameters and read by CheckMacroText
  // at the end.
  ListSizes sizes;
  const std::string no_file_signature = "es gilt die Beispielsignatur \"# No File #\"";
  const auto signatures = [&](const std::string& file_name, std::string_view what,
                              std::size_t& count, std::string& name) {
    const FoundFile file = Find(dir, file_name, charset);
    name = file.name;
    // Set before Describe can return, so a missing or unreadable file still counts as one
    // signature when the macros are checked.
    count = 1;  // the example block
    if (!Describe(file, what, no_file_signature, findings)) return;
    // The callback returns an empty string because only the number of blocks and their names are
    // used here.
    const SignatureList blocks = ParseSignatures(file.decoded.text, [] { return std::string(); });
    count = blocks.size();
    Found(file, what, count, "Signaturen", findings);
    // Compares a block with those before it and stops at the first match, so a later duplicate is
    // reported once. Three blocks of the same name give "Block 1 und 2" and "Block 1 und 3", not a
    // third line for 2 and 3.
    for (std::size_t i = 0; i < blocks.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (blocks[j].name == blocks[i].name) {
          findings.Problem(file.name + ": die Signatur \"" + Cp437Shown(blocks[i].name) +
                           "\" steht doppelt (Block " + std::to_string(j + 1) + " und " +
                           std::to_string(i + 1) + ")");
          break;
        }
  };
  signatures(settings.EMSignatur, "Signaturen Echomail", sizes.em_signatures, sizes.em_name);
  signatures(settings.NMSignatur, "Signaturen Netmail", sizes.nm_signatures, sizes.nm_name);

  // The counterpart of signatures for taglines and origins: name and count are set first, so that
  // sizes is filled even when the file cannot be used.
  const auto entries = [&](const std::string& file_name, std::string_view what, EntryKind kind,
                           std::string_view default_entry, std::size_t& count, std::string& name) {
    const FoundFile file = Find(dir, file_name, charset);
    name = file.name;
    count = 1;  // the default entry
    if (!Describe(file, what, "es gilt \"" + Versioned(default_entry) + "\"", findings)) return;
    count = ParseEntries(file.decoded.text, settings.SortEntries).size();
    Found(file, what, count, "Einträge", findings);
    CheckEntryText(file.decoded.text, file.name, kind, address_suffix, findings);
  };
  entries(settings.TagFile, "Taglines", EntryKind::Tagline, "Tagline created by Kelvane v",
          sizes.taglines, sizes.tag_name);
  entries(settings.OriginFile, "Origins", EntryKind::Origin, "Origin created by Kelvane v",
          sizes.origins, sizes.org_name);

  // Handled without the entries lambda, since tearlines have no place in sizes, are parsed by
  // their own reader and get no address suffix.
  const FoundFile tearlines = Find(dir, settings.Tearline, charset);
  if (Describe(tearlines, "Tearlines", "es gilt \"" + DefaultTearline() + "\"", findings)) {
    Found(tearlines, "Tearlines", ReadTearlineEntries(tearlines.decoded.text).size(), "Einträge",
          findings);
    CheckEntryText(tearlines.decoded.text, tearlines.name, EntryKind::Tearline, std::nullopt,
                   findings);
  }

  const FoundFile macros = Find(dir, settings.MakroFile, charset);
  if (Describe(macros, "Makros", "kein Brett hat eigene Werte (boardmak legt die Datei an)",
               findings)) {
    Found(macros, "Makros", ParseBoardMacros(macros.decoded.text).size(), "Makrozeilen", findings);
    // Must stay after the signature, tagline and origin checks; earlier, sizes would not yet hold
    // their counts and file names.
    CheckMacroText(macros.decoded.text, macros.name, sizes, findings);
  }

  // Read after the last check, so the summary covers the findings above it. The wording has
  // separate forms for 0, 1 and more.
  const std::size_t n = findings.problems();
  findings.Note(n == 0   ? std::string("Zusammenfassung: kein Problem gefunden")
                : n == 1 ? std::string("Zusammenfassung: 1 Problem gefunden")
                         : "Zusammenfassung: " + std::to_string(n) + " Probleme gefunden");
  return findings;
}

int RunCheckSetup(const CommandLine&, Console&, ExitStyle) {
  const SetupFindings findings = CheckSetup({FindProgramDir(), GetEnv("XP")});
  // The lines name paths, values and the environment's XP: text only on the terminal.
  for (const std::string& line : findings.lines()) std::printf("%s\n", TerminalSafe(line).c_str());
  // The exit code says only whether there was a problem, not how many: three problems also give 1.
  // The exit style is ignored.
  return findings.problems() == 0 ? 0 : 1;
}

}  // namespace kvn

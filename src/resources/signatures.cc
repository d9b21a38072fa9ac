#include "resources/signatures.h"

#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kCommentWidth = 255;

bool IsHeader(std::string_view line) {
  return ContainsNoCase("#SIGNATUR", line);
}

bool IsEnd(std::string_view line) {
  return ContainsNoCase("#END", line);
}

std::string ContentLine(std::string line, const StardateProvider& stardate) {
  ExpandStardateMacro(line, stardate);
  // Stored lines are never empty: a blank line of the file keeps its place as " ".
  if (line.empty()) line = " ";
  return line;
}

// The header after "#SIGNATUR", blanks skipped.
std::string HeaderTitle(std::string_view header) {
  constexpr std::string_view kMarker = "#SIGNATUR";
  std::size_t at = PosNoCase(kMarker, header) - 1 + kMarker.size();
  while (at < header.size() && header[at] == ' ') ++at;
  return std::string(header.substr(at));
}

}  // namespace

const std::string& ListText(const SignatureBlock& block) {
  return block.title.empty() ? block.name : block.title;
}

SignatureList ParseSignatures(std::string_view text, const StardateProvider& stardate) {
  SignatureList blocks;
  TextReader reader(text);
  while (!reader.AtEnd()) {
    const std::string header = reader.ReadLine(kCommentWidth);
    if (!IsHeader(header)) continue;
    SignatureBlock block;
    block.name = CutToWidth(std::string_view(header).substr(1), kSignatureNameWidth);
    block.title = HeaderTitle(header);
    // The line after a header is always read, even at the end of the file, where it
    // reads as empty: a header on the last line gives one blank line.
    do {
      std::string line = reader.ReadLine();
      if (IsEnd(line)) break;
      block.lines.push_back(ContentLine(std::move(line), stardate));
    } while (!reader.AtEnd());
    blocks.push_back(std::move(block));
  }
  return blocks;
}

SignatureList DefaultSignatures() {
  SignatureBlock block;
  block.name = "# No File #";
  block.lines.push_back("** Beispielsignatur erstellt von Kelvane v" + std::string(kVersionLabel) +
                        " **");
  return {std::move(block)};
}

SignatureList LoadSignatures(const std::string& program_dir, const Settings& settings,
                             MailType mail_type, const StardateProvider& stardate) {
  const std::string& name =
      mail_type == MailType::Netmail ? settings.NMSignatur : settings.EMSignatur;
  const std::string path = ResolveNoCase(program_dir, name);
  if (!FileExists(path)) return DefaultSignatures();
  // A read failure keeps what was read before it, silently.
  return ParseSignatures(DecodeText(ReadWholeFile(path).data, FileCharset(settings)).text,
                         stardate);
}

}  // namespace kvn

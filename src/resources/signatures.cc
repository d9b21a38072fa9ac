#include "resources/signatures.h"

#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kCommentWidth = 255;
constexpr std::string_view kHeaderWord = "#SIGNATUR";

bool IsHeader(std::string_view line) {
  return ContainsNoCase(kHeaderWord, line);
}

// Room for the blocks of `text`: every header holds the word, so this many at most. A
// long list so grows its blocks once, not by doubling, which for a moment holds both.
std::size_t BlockRoom(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at; (at = FindNoCase(kHeaderWord, text)) != std::string_view::npos;
       text.remove_prefix(at + kHeaderWord.size()))
    ++count;
  return count;
}

bool IsEnd(std::string_view line) {
  return ContainsNoCase("#END", line);
}

// A line of the text goes into the list as it is, without a copy, unless the stardate
// changes it. Stored lines are never empty: a blank line of the file keeps its place as " ".
void AddContentLine(TextList& lines, std::string_view line, const StardateProvider& stardate) {
  if (!line.empty() && !HasStardateMacro(line)) return lines.PushBlockText(line);
  std::string expanded(line);
  ExpandStardateMacro(expanded, stardate);
  lines.push_back(expanded.empty() ? std::string_view(" ") : std::string_view(expanded));
}

// The header after "#SIGNATUR", blanks and tabs skipped: an editor's tab between the
// word and the title is no part of the title.
std::string HeaderTitle(std::string_view header) {
  std::size_t at = FindNoCase(kHeaderWord, header) + kHeaderWord.size();
  while (at < header.size() && (header[at] == ' ' || header[at] == '\t')) ++at;
  return std::string(header.substr(at));
}

}  // namespace

const std::string& ListText(const SignatureBlock& block) {
  return block.title.empty() ? block.name : block.title;
}

SignatureList ParseSignatures(std::string text, const StardateProvider& stardate) {
  auto lines = std::make_shared<TextList>(TextList::OnBlock(std::move(text)));
  SignatureList blocks;
  blocks.reserve(BlockRoom(lines->Block()));
  lines->reserve(LineRoom(lines->Block()));
  std::vector<std::size_t> firsts;  // each block's first line in `lines`
  firsts.reserve(blocks.capacity() + 1);
  TextReader reader(lines->Block());
  while (!reader.AtEnd()) {
    const std::string_view header = reader.ReadLineView(kCommentWidth);
    if (!IsHeader(header)) continue;
    SignatureBlock block;
    block.name = CutToWidth(header.substr(1), kSignatureNameWidth);
    block.title = HeaderTitle(header);
    firsts.push_back(lines->size());
    // The line after a header is always read, even at the end of the file, where it
    // reads as empty: a header on the last line gives one blank line.
    do {
      const std::string_view line = reader.ReadLineView();
      if (IsEnd(line)) break;
      AddContentLine(*lines, line, stardate);
    } while (!reader.AtEnd());
    blocks.push_back(std::move(block));
  }
  firsts.push_back(lines->size());
  const std::shared_ptr<const TextList> shared = std::move(lines);
  for (std::size_t b = 0; b < blocks.size(); ++b)
    blocks[b].lines = TextRun(shared, firsts[b], firsts[b + 1] - firsts[b]);
  return blocks;
}

SignatureList DefaultSignatures() {
  SignatureBlock block;
  block.name = "# No File #";
  block.lines = TextRun(std::vector<std::string>{"** Beispielsignatur erstellt von Kelvane v" +
                                                 std::string(kVersionLabel) + " **"});
  return {std::move(block)};
}

SignatureList LoadSignatures(const std::string& program_dir, const Settings& settings,
                             MailType mail_type, const StardateProvider& stardate) {
  const std::string& name =
      mail_type == MailType::Netmail ? settings.NMSignatur : settings.EMSignatur;
  const std::string path = ResolveNoCase(program_dir, name);
  if (!FileExists(path)) return DefaultSignatures();
  // A read failure keeps what was read before it, silently.
  return ParseSignatures(
      DecodeText(std::move(ReadWholeFile(path).data), FileCharset(settings)).text, stardate);
}

}  // namespace kvn

/*
 * Puts a signature into a draft file and can read from the draft's headers where it is going.
 * FinishDraft reads the draft, settles encoding and line end, and renders the user's blocks the
 * way an earlier run would have left them. PlaceSignature compares those with what follows the
 * last delimiter and decides whether to cut there or append at the end. The result then replaces
 * the file in one atomic write. BoardFromHeaders works on its own but shares the line splitting
 * and the header test.
 */
#include "finish/mail_draft.h"

#include <optional>

#include "common/text.h"
#include "common/text_encoding.h"
#include "platform/atomic_file_writer.h"
#include "platform/files.h"
#include "resources/signatures.h"
#include "resources/stardate_macro.h"

namespace kvn {

namespace {

constexpr std::string_view kDelimiter = "-- ";
constexpr std::string_view kMacro = "$STARDATE";

// `text` is a view into the split buffer, so the draft must outlive its lines. `begin` is a byte
// offset, which lets PlaceSignature cut the draft without rebuilding what comes before.
struct Line {
  std::size_t begin = 0;  // of the line
  std::string_view text;  // without its line end
};

// "a\r\nb" gives {0, "a"} and {3, "b"}. A final LF adds no empty line after it, and a CR that no
// LF follows inside a line stays in the text.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({pos, line});
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  return lines;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// "Name: value": a header field name is printable ASCII without blanks or ":".
bool LooksLikeHeader(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  // "Subject: x" passes, "Dear Ann: hi" fails at the blank. Bytes from 128 up fail whether char is
  // signed (below ' ') or unsigned (above '~').
  for (std::size_t i = 0; i < colon; ++i)
    if (line[i] <= ' ' || line[i] > '~') return false;
  return true;
}

std::size_t FindMacro(std::string_view line) {
  // The window is as long as the macro, so containing it means being equal to it. Adding on the
  // left avoids an unsigned wrap for lines shorter than the macro.
  for (std::size_t i = 0; i + kMacro.size() <= line.size(); ++i)
    if (ContainsNoCase(kMacro, line.substr(i, kMacro.size()))) return i;
  return std::string_view::npos;
}

// A stored line against a written one: its first "$STARDATE" stands for any text.
bool LineMatches(std::string_view stored, std::string_view written) {
  const std::size_t macro = FindMacro(stored);
  if (macro == std::string_view::npos) return stored == written;
  const std::string_view head = stored.substr(0, macro);
  const std::string_view tail = stored.substr(macro + kMacro.size());
  // The length test keeps head and tail from overlapping: stored "ab$STARDATEba" must not match
  // "aba", which starts with "ab" and ends with "ba".
  return written.size() >= head.size() + tail.size() && written.starts_with(head) &&
         written.ends_with(tail);
}

// What an earlier run wrote after its delimiter: one of the blocks, then nothing, a
// tagline line, or the blank line of InsertLine and a tagline line.
bool IsOwnOutput(const std::vector<Line>& after,
                 const std::vector<std::vector<std::string>>& own_blocks) {
  for (const std::vector<std::string>& block : own_blocks) {
    if (block.size() > after.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < block.size() && same; ++i)
      same = LineMatches(block[i], after[i].text);
    if (!same) continue;
    // Lines left after the matched block. With a block of 2 and 4 lines in all, `rest` is 2: a
    // blank line is skipped, and the one remaining must start with "...".
    std::size_t rest = after.size() - block.size();
    std::size_t next = block.size();
    if (rest == 2 && IsBlank(after[next].text)) {
      ++next;
      --rest;
    }
    if (rest == 0 || (rest == 1 && after[next].text.starts_with("..."))) return true;
  }
  return false;
}

// The encoding MessageCharset names for every mail written, when it names one.
std::optional<TextEncoding> ForcedEncoding(const Settings& settings) {
  switch (ForcedMessageCharset(settings)) {
    case Charset::kCp437:
      return TextEncoding::kCp437;
    case Charset::kUtf8:
      return TextEncoding::kUtf8;
    case Charset::kLatin1:
      return TextEncoding::kLatin1;
    case Charset::kLatin9:
      return TextEncoding::kLatin9;
    case Charset::kWindows1252:
      return TextEncoding::kWindows1252;
    case Charset::kAuto:
      break;
  }
  return std::nullopt;
}

}  // namespace

OutputCharset DraftCharset(std::string_view draft, const OutputCharset& locale) {
  if (DetectEncoding(draft) == TextEncoding::kUtf8) return OutputCharsetNamed("UTF-8");
  bool ascii = true;
  for (char c : draft)
    if (static_cast<unsigned char>(c) >= 128) ascii = false;
  // Past this point the draft holds non-ASCII bytes that were not detected as UTF-8, so new lines
  // in a locale set that is not 8-bit could mix two encodings.
  if (ascii || locale.eight_bit) return locale;
  return OutputCharsetNamed("ISO-8859-1");
}

std::string DraftLineEnd(std::string_view draft) {
  const std::size_t lf = draft.find('\n');
  if (lf == std::string_view::npos) return "\n";
  return lf > 0 && draft[lf - 1] == '\r' ? "\r\n" : "\n";
}

DraftEdit PlaceSignature(std::string_view draft, std::string_view lines,
                         const std::vector<std::vector<std::string>>& own_blocks) {
  const std::string line_end = DraftLineEnd(draft);
  const std::vector<Line> all = SplitLines(draft);

  // The body begins after the header lines, when the program passed them.
  std::size_t body = 0;
  bool header_open = false;
  if (!all.empty() && LooksLikeHeader(all[0].text)) {
    // Until an empty line turns up, the whole draft counts as headers. The delimiter search then
    // has no lines to look at, and "To: a\n" becomes "To: a\n\n-- \n" plus the new lines.
    body = all.size();
    header_open = true;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].text.empty()) {
        body = i + 1;
        header_open = false;
        break;
      }
    }
  }

  std::optional<std::size_t> delimiter;
  // `i` stays one above the index, so the countdown cannot wrap below zero. The last delimiter
  // wins, and the match is exact: "--" without its blank is ordinary text.
  for (std::size_t i = all.size(); i > body; --i) {
    if (all[i - 1].text == kDelimiter) {
      delimiter = i - 1;
      break;
    }
  }

  DraftEdit edit;
  std::size_t keep = draft.size();
  if (delimiter) {
    std::vector<Line> after(all.begin() + static_cast<std::ptrdiff_t>(*delimiter + 1), all.end());
    while (!after.empty() && IsBlank(after.back().text)) after.pop_back();
    // Four lines or fewer are replaced whatever they say; five or more must match one of the
    // user's blocks. Blank lines at the end were dropped first, so they do not count.
    if (after.size() <= kShortSignatureLines || IsOwnOutput(after, own_blocks)) {
      keep = all[*delimiter].begin;
    } else {
      edit.older_signature_kept = true;
    }
  }
  edit.text.reserve(keep + lines.size() + 8);
  edit.text.append(draft.substr(0, keep));
  // The delimiter is recognised only as a whole line, so it must not be glued to an unfinished
  // last one.
  if (!edit.text.empty() && edit.text.back() != '\n') edit.text += line_end;
  if (header_open) edit.text += line_end;  // the headers end before the body does
  edit.text.append(kDelimiter).append(line_end).append(lines);
  return edit;
}

std::optional<std::string> BoardFromHeaders(std::string_view draft) {
  const std::vector<Line> lines = SplitLines(draft);
  if (lines.empty() || !LooksLikeHeader(lines[0].text)) return std::nullopt;
  std::optional<std::string> newsgroups, to;
  std::optional<std::string>* field = nullptr;  // the field a folded line continues
  for (const Line& line : lines) {
    if (line.text.empty()) break;
    if (line.text.front() == ' ' || line.text.front() == '\t') {
      if (field != nullptr && *field) (*field)->append(" ").append(line.text);
      continue;
    }
    // Cleared for each new field, so that folded lines of an unrelated or repeated header are not
    // added to a value already taken.
    field = nullptr;
    const std::size_t colon = line.text.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name;
    for (char c : line.text.substr(0, colon)) name += FoldAZ(c);
    if (name == "NEWSGROUPS" && !newsgroups) field = &newsgroups;
    if (name == "TO" && !to) field = &to;
    if (field != nullptr) *field = std::string(line.text.substr(colon + 1));
  }
  const auto trimmed = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
  };
  // " comp.a,comp.b" gives "comp.a". An empty group falls through to the To: field.
  if (newsgroups) {
    const std::string group =
        trimmed(std::string_view(*newsgroups).substr(0, newsgroups->find(',')));
    if (!group.empty()) return group;
  }
  if (to) {
    const std::size_t open = to->find('<');
    // Without a complete "<...>" pair `close` is npos and the whole value is used; "Ann <ann>"
    // gives "ann".
    const std::size_t close = open == std::string::npos ? open : to->find('>', open);
    const std::string address =
        close != std::string::npos
            ? trimmed(std::string_view(*to).substr(open + 1, close - open - 1))
            : trimmed(*to);
    if (!address.empty()) return address;
  }
  return std::nullopt;
}

IoStatus FinishDraft(const FinishInput& input, DraftJob& job) {
  ReadResult draft = ReadWholeFile(job.path);
  if (!draft.status.ok()) return draft.status;
  const OutputCharset charset = DraftCharset(draft.data, job.locale);
  const std::optional<TextEncoding> forced = ForcedEncoding(*input.settings);
  // The new lines and the comparison blocks both go through this, since PlaceSignature compares
  // encoded bytes.
  const auto encode = [&](std::string_view cp437) {
    return forced ? EncodeText(cp437, *forced) : EncodeForOutput(cp437, charset);
  };
  const std::string line_end = DraftLineEnd(draft.data);

  // The user's blocks unexpanded, as an earlier run would have written them.
  std::vector<std::vector<std::string>> own_blocks;
  // Handing the macro back as its own expansion keeps it in the blocks, where LineMatches treats
  // it as a wildcard; a current stardate would not match one written earlier.
  for (const SignatureBlock& block : LoadSignatures(
           job.program_dir, *input.settings, input.mail_type, [] { return std::string(kMacro); })) {
    std::vector<std::string>& lines = own_blocks.emplace_back();
    for (const auto& line : block.lines)
      lines.push_back(line == " " ? std::string() : encode(line));
    while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();  // as the draft's are
  }

  const DraftEdit edit =
      PlaceSignature(draft.data, encode(MailSignatureLines(input, line_end)), own_blocks);
  IoStatus written = WriteFileAtomically(job.path, edit.text);
  if (!written.ok()) {
    // The failure is reported under the draft's own path, and the job's result flags are set only
    // after the write succeeded.
    written.path = job.path;
    return written;
  }
  job.written = true;
  job.older_signature_kept = edit.older_signature_kept;
  return IoStatus::Ok();
}

}  // namespace kvn

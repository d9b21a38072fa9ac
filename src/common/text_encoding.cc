#include "common/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/cp437.h"
#include "common/cp437_replacement.h"
#include "common/latin_charsets.h"
#include "common/text.h"
#include "common/utf8.h"

namespace kvn {

namespace {

// The text before the first Ctrl-Z: what a reader of the file takes.
std::string_view BeforeCtrlZ(std::string_view bytes) {
  const void* z = std::memchr(bytes.data(), 26, bytes.size());
  return z ? bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data()))
           : bytes;
}

// Index of the first byte of 128 or above from `from` on, or text.size(). Eight bytes
// at a time: text is mostly ASCII.
std::size_t NextHighByte(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & kHigh) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// A character that vanished (a zero-width one) must leave the lines as they were: between
// CR and LF it would join them into one line end, and alone on the last line it would take
// that line with it. A line end of its own keeps the empty line it leaves: a CR before the
// LF (CR, then CR LF), or the line end of the line before.
void KeepLinesAroundVanished(std::string& out, std::string_view rest) {
  const bool after_cr = !out.empty() && out.back() == '\r';
  if (after_cr && !rest.empty() && rest.front() == '\n') {
    out.push_back('\r');
  } else if ((out.empty() || after_cr || out.back() == '\n') &&
             (rest.empty() || rest.front() == '\x1a')) {
    out.push_back(out.empty() ? '\n' : out.back());
  }
}

// Charset lists kAuto, then the encodings in TextEncoding's order, the single-byte
// charsets last and in LatinCharset's order.
static_assert(static_cast<int>(Charset::kCp437) == static_cast<int>(TextEncoding::kCp437) + 1 &&
              static_cast<int>(Charset::kWindows1252) ==
                  static_cast<int>(TextEncoding::kWindows1252) + 1);
static_assert(static_cast<int>(TextEncoding::kWindows1252) -
                  static_cast<int>(TextEncoding::kLatin1) ==
              static_cast<int>(LatinCharset::kWindows1252));

// The encoding a reading forces; nothing for kAuto.
std::optional<TextEncoding> ForcedEncoding(Charset charset) {
  if (charset == Charset::kAuto) return std::nullopt;
  return static_cast<TextEncoding>(static_cast<int>(charset) - 1);
}

std::optional<LatinCharset> LatinOf(TextEncoding encoding) {
  if (encoding < TextEncoding::kLatin1) return std::nullopt;
  return static_cast<LatinCharset>(static_cast<int>(encoding) -
                                   static_cast<int>(TextEncoding::kLatin1));
}

// The CP437 text of each byte from 0x80 of a single-byte charset, and whether the table
// replaced it.
struct LatinDecoding {
  std::string text;
  bool replaced = false;
};
using LatinDecodeTable = std::array<LatinDecoding, 128>;

LatinDecodeTable MakeDecodeTable(LatinCharset charset) {
  LatinDecodeTable table;
  for (unsigned b = 0x80; b < 0x100; ++b) {
    LatinDecoding& entry = table[b - 0x80];
    const char32_t c = LatinToUnicode(charset, static_cast<std::uint8_t>(b));
    if (c == kUnicodeReplacement) {
      entry = {"?", true};
    } else {
      entry.replaced = AppendCp437(entry.text, c);
    }
  }
  return table;
}

const LatinDecodeTable& DecodeTableOf(LatinCharset charset) {
  static const LatinDecodeTable kTables[] = {MakeDecodeTable(LatinCharset::kLatin1),
                                             MakeDecodeTable(LatinCharset::kLatin9),
                                             MakeDecodeTable(LatinCharset::kWindows1252)};
  return kTables[static_cast<int>(charset)];
}

// The byte of a single-byte charset for each CP437 byte from 0x80, "?" where it lacks
// the character.
using LatinEncodeTable = std::array<char, 128>;

LatinEncodeTable MakeEncodeTable(LatinCharset charset) {
  LatinEncodeTable table;
  for (unsigned b = 0x80; b < 0x100; ++b) {
    const auto byte = UnicodeToLatin(charset, Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    table[b - 0x80] = byte ? static_cast<char>(*byte) : '?';
  }
  return table;
}

const LatinEncodeTable& EncodeTableOf(LatinCharset charset) {
  static const LatinEncodeTable kTables[] = {MakeEncodeTable(LatinCharset::kLatin1),
                                             MakeEncodeTable(LatinCharset::kLatin9),
                                             MakeEncodeTable(LatinCharset::kWindows1252)};
  return kTables[static_cast<int>(charset)];
}

void DecodeLatin(std::string_view in, LatinCharset charset, DecodedText& out) {
  const LatinDecodeTable& table = DecodeTableOf(charset);
  out.text.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const std::size_t high = NextHighByte(in, i);
    out.text.append(in.substr(i, high - i));
    if (high == in.size()) break;
    const LatinDecoding& decoding = table[static_cast<unsigned char>(in[high]) - 0x80];
    i = high + 1;
    out.text.append(decoding.text);
    if (decoding.replaced) ++out.replaced;
    if (decoding.text.empty()) KeepLinesAroundVanished(out.text, in.substr(i));
  }
}

}  // namespace

std::optional<Charset> CharsetNamed(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    Charset charset;
  } kNames[] = {
      {"AUTO", Charset::kAuto},
      {"CP437", Charset::kCp437},
      {"UTF-8", Charset::kUtf8},
      {"UTF8", Charset::kUtf8},
      {"LATIN-1", Charset::kLatin1},
      {"LATIN1", Charset::kLatin1},
      {"ISO-8859-1", Charset::kLatin1},
      {"LATIN-9", Charset::kLatin9},
      {"LATIN9", Charset::kLatin9},
      {"ISO-8859-15", Charset::kLatin9},
      {"WINDOWS-1252", Charset::kWindows1252},
      {"CP1252", Charset::kWindows1252},
  };
  const std::string upper = UpperAZ(name);
  for (const auto& entry : kNames)
    if (entry.name == upper) return entry.charset;
  return std::nullopt;
}

Charset ParseCharset(std::string_view value) {
  return CharsetNamed(value).value_or(Charset::kAuto);
}

std::string_view TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return "UTF-8";
    case TextEncoding::kLatin1:
      return "Latin-1";
    case TextEncoding::kLatin9:
      return "Latin-9";
    case TextEncoding::kWindows1252:
      return "Windows-1252";
    case TextEncoding::kCp437:
      break;
  }
  return "CP437";
}

Charset CharsetOf(TextEncoding encoding) {
  return static_cast<Charset>(static_cast<int>(encoding) + 1);
}

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return TextEncoding::kUtf8;
  const std::string_view text = BeforeCtrlZ(bytes);
  bool multi_byte = false;
  for (std::size_t i = NextHighByte(text, 0); i < text.size(); i = NextHighByte(text, i)) {
    const Utf8Step step = DecodeUtf8At(text, i);
    if (step.kind != Utf8Step::Kind::kChar) return TextEncoding::kCp437;
    multi_byte = true;
    i += step.length;
  }
  return multi_byte ? TextEncoding::kUtf8 : TextEncoding::kCp437;
}

TextFormat DetectTextFormat(std::string_view bytes, Charset charset) {
  TextFormat format;
  const auto forced = ForcedEncoding(charset);
  format.encoding = forced ? *forced : DetectEncoding(bytes);
  if (format.encoding == TextEncoding::kCp437) {
    // A file edited on Linux keeps its LF; a one-line file without an end gets CR LF.
    format.line_end = FirstLineEndOf(bytes).value_or(LineEnd::kCrLf);
    return format;
  }
  format.bom =
      format.encoding == TextEncoding::kUtf8 && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  format.line_end = FirstLineEndOf(bytes).value_or(LineEnd::kLf);
  return format;
}

TextFormat NewFileFormat(Charset charset) {
  TextFormat format;
  format.encoding = ForcedEncoding(charset).value_or(TextEncoding::kCp437);
  if (format.encoding != TextEncoding::kCp437) format.line_end = LineEnd::kLf;
  return format;
}

DecodedText DecodeText(std::string bytes, Charset charset) {
  DecodedText out;
  out.format = DetectTextFormat(bytes, charset);
  if (out.format.encoding == TextEncoding::kCp437) {
    out.text = std::move(bytes);
    return out;
  }
  if (const auto latin = LatinOf(out.format.encoding)) {
    DecodeLatin(bytes, *latin, out);
    return out;
  }
  const std::string_view in = std::string_view(bytes).substr(out.format.bom ? kUtf8Bom.size() : 0);
  out.text.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const std::size_t high = NextHighByte(in, i);
    out.text.append(in.substr(i, high - i));
    if (high == in.size()) break;
    const Utf8Step step = DecodeUtf8At(in, high);
    i = high + step.length;
    if (step.kind == Utf8Step::Kind::kChar) {
      const std::size_t before = out.text.size();
      if (AppendCp437(out.text, step.code)) ++out.replaced;
      if (out.text.size() == before) KeepLinesAroundVanished(out.text, in.substr(i));
    } else {
      out.text.push_back('?');
      ++out.replaced;
    }
  }
  return out;
}

std::string EncodeText(std::string_view cp437, TextEncoding encoding) {
  std::string out;
  out.reserve(cp437.size() + (encoding == TextEncoding::kUtf8 ? cp437.size() / 4 : 0));
  AppendEncodedText(out, cp437, encoding);
  return out;
}

namespace {

// `piece(bytes)` for the UTF-8 of `cp437`, in order: runs below 128 as they are, each
// character above as its encoding; stops early when `piece` says false.
template <typename Piece>
bool ForEachUtf8Piece(std::string_view cp437, Piece piece) {
  std::string character;  // one character's UTF-8, short enough for no heap block
  for (std::size_t i = 0; i < cp437.size();) {
    const std::size_t high = NextHighByte(cp437, i);
    if (!piece(cp437.substr(i, high - i))) return false;
    if (high == cp437.size()) break;
    character.clear();
    AppendUtf8(character, Cp437ToUnicode(static_cast<std::uint8_t>(cp437[high])));
    if (!piece(std::string_view(character))) return false;
    i = high + 1;
  }
  return true;
}

}  // namespace

void AppendEncodedText(std::string& out, std::string_view cp437, TextEncoding encoding) {
  if (encoding == TextEncoding::kCp437) {
    out.append(cp437);
    return;
  }
  if (const auto latin = LatinOf(encoding)) {
    const LatinEncodeTable& table = EncodeTableOf(*latin);
    for (const char c : cp437) {
      const auto b = static_cast<unsigned char>(c);
      out.push_back(b < 0x80 ? c : table[b - 0x80]);
    }
    return;
  }
  ForEachUtf8Piece(cp437, [&out](std::string_view piece) {
    out.append(piece);
    return true;
  });
}

bool EncodesAs(std::string_view cp437, TextEncoding encoding, std::string_view bytes) {
  if (encoding == TextEncoding::kCp437) return cp437 == bytes;
  if (const auto latin = LatinOf(encoding)) {
    if (cp437.size() != bytes.size()) return false;
    const LatinEncodeTable& table = EncodeTableOf(*latin);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      const auto b = static_cast<unsigned char>(cp437[i]);
      if ((b < 0x80 ? cp437[i] : table[b - 0x80]) != bytes[i]) return false;
    }
    return true;
  }
  return ForEachUtf8Piece(cp437,
                          [&bytes](std::string_view piece) {
                            if (!bytes.starts_with(piece)) return false;
                            bytes.remove_prefix(piece.size());
                            return true;
                          }) &&
         bytes.empty();
}

std::optional<LineEnd> FirstLineEndOf(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  if (text[end] == '\n') return LineEnd::kLf;
  return end + 1 < text.size() && text[end + 1] == '\n' ? LineEnd::kCrLf : LineEnd::kCr;
}

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::kLf:
      return "\n";
    case LineEnd::kCr:
      return "\r";
    case LineEnd::kCrLf:
      break;
  }
  return "\r\n";
}

}  // namespace kvn

// The two encodings of the user's text files: CP437 (the classic one) and UTF-8 (what
// Linux editors write). Inside the program all text is CP437.
//
// Detection, per file: a UTF-8 byte-order mark, or well-formed UTF-8 that holds at least
// one multi-byte character, makes a file UTF-8; anything else is CP437. Only the text
// before a Ctrl-Z counts. The KELVAN.INI key Charset (Auto, CP437, UTF-8) can force one
// reading instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvn {

enum class Charset { kAuto, kCp437, kUtf8 };

// A Charset value as KELVAN.INI holds it (upper case): "CP437", "UTF-8" (or "UTF8");
// anything else, "AUTO" included, is kAuto.
Charset ParseCharset(std::string_view value);

enum class TextEncoding { kCp437, kUtf8 };
enum class LineEnd { kCrLf, kLf, kCr };

// How a file is written, so that a rewrite can keep it.
struct TextFormat {
  TextEncoding encoding = TextEncoding::kCp437;
  bool bom = false;                   // starts with the UTF-8 byte-order mark
  LineEnd line_end = LineEnd::kCrLf;  // the end of the first line
};

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The encoding of `bytes` by the detection rule above.
TextEncoding DetectEncoding(std::string_view bytes);

// The format of a file of `bytes` read under `charset`. A file keeps the end of its
// first line (CR LF, LF or CR); without one, CR LF for CP437 and LF for UTF-8.
TextFormat DetectTextFormat(std::string_view bytes, Charset charset = Charset::kAuto);

// The format of a file that does not exist yet: CP437 with CR LF, or UTF-8 with LF when
// Charset forces UTF-8.
TextFormat NewFileFormat(Charset charset);

struct DecodedText {
  std::string text;  // CP437, the line ends as in the file
  TextFormat format;
  std::size_t replaced = 0;  // characters CP437 lacks, and bad bytes, each counted once
};

// The CP437 text of a file's bytes. A CP437 file is the text as it is (moved, not
// copied); a UTF-8 file loses its byte-order mark and each character goes through the
// replacement table (cp437_replacement.h); bytes that are no UTF-8 become "?".
DecodedText DecodeText(std::string bytes, Charset charset = Charset::kAuto);

// CP437 text in `encoding`. For UTF-8 the bytes below 128 stay as they are (control
// bytes included) and every other byte becomes its character, so that DecodeText gives
// the same CP437 text back.
std::string EncodeText(std::string_view cp437, TextEncoding encoding);
// EncodeText appended to `out`.
void AppendEncodedText(std::string& out, std::string_view cp437, TextEncoding encoding);
// EncodeText(cp437, encoding) == bytes, without building the encoding.
bool EncodesAs(std::string_view cp437, TextEncoding encoding, std::string_view bytes);

std::string_view LineEndBytes(LineEnd end);

// The end of the first line of `text`; nothing when no line of it ends.
std::optional<LineEnd> FirstLineEndOf(std::string_view text);

}  // namespace kvn

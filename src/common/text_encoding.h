// The encodings of the user's text files: CP437 (the classic one), UTF-8 (what Linux
// editors write) and the single-byte charsets of older Linux files, Latin-1, Latin-9
// and Windows-1252. Inside the program all text is CP437.
//
// Detection, per file: a UTF-8 byte-order mark, or well-formed UTF-8 that holds at least
// one multi-byte character, makes a file UTF-8; anything else is CP437. Only the text
// before a Ctrl-Z counts. The single-byte charsets cannot be told from CP437 by their
// bytes: they are only read where the KELVAN.INI key Charset (Auto, CP437, UTF-8,
// Latin-1, Latin-9, Windows-1252) forces one reading instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvn {

enum class Charset { kAuto, kCp437, kUtf8, kLatin1, kLatin9, kWindows1252 };

// The charset a name stands for, in any case: "Auto", "CP437", "UTF-8" (or "UTF8"),
// "Latin-1" (or "Latin1", "ISO-8859-1"), "Latin-9" (or "Latin9", "ISO-8859-15"),
// "Windows-1252" (or "CP1252"); nothing for any other name.
std::optional<Charset> CharsetNamed(std::string_view name);

// A Charset value as KELVAN.INI holds it: CharsetNamed, and kAuto for an unknown name.
Charset ParseCharset(std::string_view value);

enum class TextEncoding { kCp437, kUtf8, kLatin1, kLatin9, kWindows1252 };

// "CP437", "UTF-8", "Latin-1", "Latin-9", "Windows-1252".
std::string_view TextEncodingName(TextEncoding encoding);

// The reading that forces `encoding`.
Charset CharsetOf(TextEncoding encoding);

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
// first line (CR LF, LF or CR); without one, CR LF for CP437 and LF for the others.
TextFormat DetectTextFormat(std::string_view bytes, Charset charset = Charset::kAuto);

// The format of a file that does not exist yet: CP437 with CR LF, or the forced
// encoding with LF.
TextFormat NewFileFormat(Charset charset);

struct DecodedText {
  std::string text;  // CP437, the line ends as in the file
  TextFormat format;
  std::size_t replaced = 0;  // characters CP437 lacks, and bad bytes, each counted once
};

// The CP437 text of a file's bytes. A CP437 file is the text as it is (moved, not
// copied); in a file of any other encoding each character goes through the replacement
// table (cp437_replacement.h); a UTF-8 file loses its byte-order mark, and bytes that
// are no UTF-8, or that Windows-1252 leaves undefined, become "?".
DecodedText DecodeText(std::string bytes, Charset charset = Charset::kAuto);

// CP437 text in `encoding`. The bytes below 128 stay as they are (control bytes
// included) and every other byte becomes its character, so that DecodeText gives the
// same CP437 text back; a character that a single-byte charset lacks (box drawing, for
// example) becomes "?".
std::string EncodeText(std::string_view cp437, TextEncoding encoding);
// EncodeText appended to `out`.
void AppendEncodedText(std::string& out, std::string_view cp437, TextEncoding encoding);
// EncodeText(cp437, encoding) == bytes, without building the encoding.
bool EncodesAs(std::string_view cp437, TextEncoding encoding, std::string_view bytes);

std::string_view LineEndBytes(LineEnd end);

// The end of the first line of `text`; nothing when no line of it ends.
std::optional<LineEnd> FirstLineEndOf(std::string_view text);

}  // namespace kvn

/*
 * Tests the conversion between CP437 and the encodings of files. DetectEncoding judges by the
 * bytes, DecodeText turns them into CP437 and reports the format it found and how many characters
 * it replaced, and EncodeText goes the other way. AppendCp437 supplies spellings such as "EUR" for
 * characters CP437 lacks. Round trips are backed by tables of fixed bytes, since an error made in
 * both directions would cancel out.
 */
#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include "common/cp437.h"
#include "common/cp437_replacement.h"

namespace kvn {
namespace {

// AppendCp437 adds to what is there, so each call starts from an empty string. The result may be
// empty, as for the zero-width space 0x200B, or several bytes, as "EUR" for the euro sign.
std::string Cp437Of(char32_t c) {
  std::string out;
  AppendCp437(out, c);
  return out;
}

// Characters with a CP437 byte of their own keep it; others get a near spelling, nothing or "?". ♪
// gives "?" although CP437 draws it for byte 0x0D, as that byte would act as a carriage return in
// the text.
TEST(ReplacementTableTest, Table) {
  struct Case {
    char32_t c;
    std::string_view cp437;
  } cases[] = {
      {U'A', "A"},    {U'ä', "\x84"}, {U'ß', "\xE1"},   {U'«', "\xAE"}, {U'»', "\xAF"},
      {U'│', "\xB3"}, {U'§', "\x15"}, {0x00A0, "\xFF"}, {U'„', "\""},   {U'“', "\""},
      {U'”', "\""},   {U'‚', "'"},    {U'‘', "'"},      {U'’', "'"},    {U'–', "-"},
      {U'—', "-"},    {U'…', "..."},  {U'€', "EUR"},    {U'™', "TM"},   {U'©', "(c)"},
      {U'®', "(R)"},  {0x2009, " "},  {0x3000, " "},    {0x200B, ""},   {0xFEFF, ""},
      {U'š', "s"},    {U'ł', "l"},    {U'Ł', "L"},      {U'ő', "\x94"}, {U'Ő', "\x99"},
      {U'ű', "\x81"}, {U'Ű', "\x9A"}, {U'Ã', "A"},      {U'ø', "o"},    {U'œ', "oe"},
      {U'ẞ', "SS"},   {U'→', "->"},   {U'♪', "?"},      {U'◙', "?"},    {U'○', "o"},
      {U'Ж', "?"},    {0x1F600, "?"}, {U'¾', "3/4"},    {U'‹', "<"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437Of(c.c), c.cp437) << static_cast<std::uint32_t>(c.c);
  }
}

// Within the scanned range a replacement can neither grow beyond three bytes, as "..." and "3/4"
// have, nor bring in a tab, a line end or a Ctrl-Z.
TEST(ReplacementTableTest, NoCharacterBecomesMoreThanThreeBytesOrALineEnd) {
  for (char32_t c = 0x80; c < 0x30000; ++c) {
    // Surrogates are halves of UTF-16 pairs and no characters of their own.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string text = Cp437Of(c);
    ASSERT_LE(text.size(), 3u) << static_cast<std::uint32_t>(c);
    // The length 5 keeps the closing zero byte in the set; without it the view would end before
    // the zero.
    ASSERT_EQ(text.find_first_of(std::string_view("\t\n\r\x1a\0", 5)), std::string::npos)
        << static_cast<std::uint32_t>(c);
  }
}

// Without a byte-order mark, UTF-8 needs at least one multi-byte character and no broken sequence
// before a Ctrl-Z (0x1A); other texts count as CP437. So \xC3\xB6 could be ö, but the stray \x94
// after it turns the whole text to CP437, and a sequence cut at the end does the same.
TEST(DetectEncodingTest, Table) {
  struct Case {
    const char* what;
    std::string_view bytes;
    TextEncoding encoding;
  } cases[] = {
      {"empty", "", TextEncoding::kCp437},
      {"ascii only", "plain text\r\n", TextEncoding::kCp437},
      {"bom alone", "\xEF\xBB\xBF", TextEncoding::kUtf8},
      {"bom and ascii", "\xEF\xBB\xBFplain\n", TextEncoding::kUtf8},
      {"utf-8 umlaut",
       "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
       "e\n",
       TextEncoding::kUtf8},
      {"cp437 umlaut",
       "Sch\x94ne Gr\x81\xE1"
       "e\r\n",
       TextEncoding::kCp437},
      {"cp437 that looks like utf-8 then breaks", "\xC3\xB6 \x94", TextEncoding::kCp437},
      {"utf-8 after a ctrl-z counts not", "abc\x1a\xC3\xB6", TextEncoding::kCp437},
      {"cut at the end", "abc \xE2\x80", TextEncoding::kCp437},
      {"long ascii before a character", std::string_view("0123456789abcdef0123\xE2\x80\x9E"),
       TextEncoding::kUtf8},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectEncoding(c.bytes), c.encoding) << c.what;
}

TEST(DecodeTextTest, FormatsAndTexts) {
  struct Case {
    const char* what;
    std::string bytes;
    Charset charset;
    // Dropping a character must not change the number of lines. In ä, CR, 0x200B, LF, b the second
    // line becomes empty and CR LF would merge into one line end, so a further CR is put in:
    // \x84\r\r\nb still has three lines. A last line that vanishes likewise stays as an empty line
    // with its own line end.
    std::string text;
    // One lone CR makes the line end kCr even with a CR LF after it, as in "a\rb\r\n". A text
    // without a line end gets kCrLf as CP437 and kLf as UTF-8.
    TextFormat format;
    // Counts characters that have no CP437 byte of their own: none in "Grüße", two for the quotes
    // around Hallo, one for a vanished 0x200B, and one for each undecodable byte.
    std::size_t replaced;
  } cases[] = {
      {"cp437 stays",
       "Gr\x81\xE1"
       "e\r\n",
       Charset::kAuto,
       "Gr\x81\xE1"
       "e\r\n",
       {TextEncoding::kCp437, false, LineEnd::kCrLf},
       0},
      {"utf-8 with lf",
       "Gr\xC3\xBC\xC3\x9F"
       "e\n\xE2\x80\x9EHallo\xE2\x80\x9C\n",
       Charset::kAuto,
       "Gr\x81\xE1"
       "e\n\"Hallo\"\n",
       {TextEncoding::kUtf8, false, LineEnd::kLf},
       2},
      {"bom and cr lf",
       "\xEF\xBB\xBF"
       "a\r\nb",
       Charset::kAuto,
       "a\r\nb",
       {TextEncoding::kUtf8, true, LineEnd::kCrLf},
       0},
      {"lone cr",
       "\xC3\xA4\rb",
       Charset::kAuto,
       "\x84\rb",
       {TextEncoding::kUtf8, false, LineEnd::kCr},
       0},
      {"forced cp437 keeps lf",
       "\xC3\xA4\n",
       Charset::kCp437,
       "\xC3\xA4\n",
       {TextEncoding::kCp437, false, LineEnd::kLf},
       0},
      {"cp437 with a lone cr",
       "a\rb\r\n",
       Charset::kAuto,
       "a\rb\r\n",
       {TextEncoding::kCp437, false, LineEnd::kCr},
       0},
      {"cp437, one line without end",
       "\x84",
       Charset::kAuto,
       "\x84",
       {TextEncoding::kCp437, false, LineEnd::kCrLf},
       0},
      {"forced utf-8 on bad bytes",
       "Gr\x81\xE1"
       "e\r\n",
       Charset::kUtf8,
       "Gr??e\r\n",
       {TextEncoding::kUtf8, false, LineEnd::kCrLf},
       2},
      {"a vanishing character keeps cr and lf apart",
       "\xC3\xA4\r\xE2\x80\x8B\nb",
       Charset::kAuto,
       "\x84\r\r\nb",
       {TextEncoding::kUtf8, false, LineEnd::kCr},
       1},
      {"a vanishing last line stays a line",
       "\xEF\xBB\xBF\xE2\x80\x8B",
       Charset::kAuto,
       "\n",
       {TextEncoding::kUtf8, true, LineEnd::kLf},
       1},
      {"a vanishing line before ctrl-z stays a line",
       "a\r\xE2\x80\x8B\x1a",
       Charset::kUtf8,
       "a\r\r\x1a",
       {TextEncoding::kUtf8, false, LineEnd::kCr},
       1},
      {"forced utf-8, no line end",
       "x",
       Charset::kUtf8,
       "x",
       {TextEncoding::kUtf8, false, LineEnd::kLf},
       0},
  };
  for (const auto& c : cases) {
    const DecodedText d = DecodeText(c.bytes, c.charset);
    EXPECT_EQ(d.text, c.text) << c.what;
    EXPECT_EQ(d.format.encoding, c.format.encoding) << c.what;
    EXPECT_EQ(d.format.bom, c.format.bom) << c.what;
    EXPECT_EQ(d.format.line_end, c.format.line_end) << c.what;
    EXPECT_EQ(d.replaced, c.replaced) << c.what;
  }
}

TEST(EncodeTextTest, EveryCp437ByteSurvivesTheWayThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = EncodeText(all, TextEncoding::kUtf8);
  // Bytes below 0x80 go out unchanged, control bytes too; they are not turned into their CP437
  // glyphs.
  EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));
  // The charset has to be forced: 0x1A stands before the first byte above 0x7F, so detection,
  // which ignores what follows a Ctrl-Z, would take this for CP437. The decoding itself goes on
  // past it.
  EXPECT_EQ(DecodeText(utf8, Charset::kUtf8).text, all);
  EXPECT_EQ(EncodeText("\x84", TextEncoding::kUtf8), "\xC3\xA4");
  EXPECT_EQ(EncodeText("\x84", TextEncoding::kCp437), "\x84");
}

// The German letters by their code points: a round trip alone would not notice two of
// them swapped in both directions.
TEST(EncodeTextTest, GermanLettersToUtf8AndBack) {
  const struct {
    const char* cp437;
    const char* utf8;
  } cases[] = {
      {"\x84", "\xC3\xA4"},  // ä
      {"\x94", "\xC3\xB6"},  // ö
      {"\x81", "\xC3\xBC"},  // ü
      {"\x8E", "\xC3\x84"},  // Ä
      {"\x99", "\xC3\x96"},  // Ö
      {"\x9A", "\xC3\x9C"},  // Ü
      {"\xE1", "\xC3\x9F"},  // ß
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeText(c.cp437, TextEncoding::kUtf8), c.utf8) << c.utf8;
    EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
    EXPECT_EQ(DecodeText(c.utf8, Charset::kUtf8).text, c.cp437) << c.utf8;
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

// ParseCharset answers kAuto for a name it does not know; CharsetNamed ignores case and answers
// nullopt, so a caller can tell a wrong name from "auto".
TEST(ParseCharsetTest, Values) {
  EXPECT_EQ(ParseCharset("AUTO"), Charset::kAuto);
  EXPECT_EQ(ParseCharset("CP437"), Charset::kCp437);
  EXPECT_EQ(ParseCharset("UTF-8"), Charset::kUtf8);
  EXPECT_EQ(ParseCharset("UTF8"), Charset::kUtf8);
  EXPECT_EQ(ParseCharset("LATIN-1"), Charset::kLatin1);
  EXPECT_EQ(ParseCharset("LATIN1"), Charset::kLatin1);
  EXPECT_EQ(ParseCharset("ISO-8859-1"), Charset::kLatin1);
  EXPECT_EQ(ParseCharset("LATIN-9"), Charset::kLatin9);
  EXPECT_EQ(ParseCharset("ISO-8859-15"), Charset::kLatin9);
  EXPECT_EQ(ParseCharset("WINDOWS-1252"), Charset::kWindows1252);
  EXPECT_EQ(ParseCharset("CP1252"), Charset::kWindows1252);
  EXPECT_EQ(ParseCharset("LATIN-2"), Charset::kAuto);
  EXPECT_EQ(CharsetNamed("latin-9"), Charset::kLatin9);
  EXPECT_EQ(CharsetNamed("Auto"), Charset::kAuto);
  EXPECT_EQ(CharsetNamed("latin-2"), std::nullopt);
  // A new file has no bytes to detect from, so the format follows the charset alone: LF with UTF-8
  // and Latin-1, and CP437 for kAuto.
  EXPECT_EQ(NewFileFormat(Charset::kUtf8).line_end, LineEnd::kLf);
  EXPECT_EQ(NewFileFormat(Charset::kLatin1).encoding, TextEncoding::kLatin1);
  EXPECT_EQ(NewFileFormat(Charset::kLatin1).line_end, LineEnd::kLf);
  EXPECT_EQ(NewFileFormat(Charset::kAuto).encoding, TextEncoding::kCp437);
}

// The single-byte charsets, always forced: the bytes each reads differently, and the
// way back, where a CP437 character the charset lacks becomes "?".
TEST(LatinCharsetsTest, DecodeAndEncode) {
  struct Case {
    const char* what;
    Charset charset;
    std::string bytes;
    std::string cp437;
    // A sign that exists in CP437 is not counted, one spelled out or lost is: of §, °, the
    // no-break space, © and ¾, the last two count, giving 2.
    std::size_t replaced;
  } cases[] = {
      {"latin-1 umlauts", Charset::kLatin1,
       "Gr\xFC\xDF"
       "e \xE4\xF6\xC4\xD6\xDC\n",
       "Gr\x81\xE1"
       "e \x84\x94\x8E\x99\x9A\n",
       0},
      {"latin-1 signs CP437 has and lacks", Charset::kLatin1, "\xA7\xB0\xA0\xA9\xBE",
       "\x15\xF8\xFF(c)3/4", 2},
      {"latin-1 c1 controls are no text", Charset::kLatin1,
       "a\x85"
       "b",
       "a?b", 1},
      {"latin-1 soft hyphen vanishes", Charset::kLatin1,
       "Trenn\xAD"
       "bar",
       "Trennbar", 1},
      {"latin-9: euro and the changed places", Charset::kLatin9, "\xA4 \xBD \xA6", "EUR oe S", 3},
      {"latin-1 reads the same bytes otherwise", Charset::kLatin1, "\xA4", "?", 1},
      {"windows-1252 quotes, dash and euro", Charset::kWindows1252, "\x84Hallo\x93 \x96 \x80 \x85",
       "\"Hallo\" - EUR ...", 5},
      {"windows-1252 undefined byte", Charset::kWindows1252, "\x81", "?", 1},
      {"windows-1252 keeps latin-1 above 0xA0", Charset::kWindows1252, "\xFC", "\x81", 0},
  };
  for (const auto& c : cases) {
    const DecodedText d = DecodeText(c.bytes, c.charset);
    EXPECT_EQ(d.text, c.cp437) << c.what;
    EXPECT_EQ(d.replaced, c.replaced) << c.what;
    EXPECT_FALSE(d.format.bom) << c.what;
  }
  // Each CP437 byte gives one byte. Frame and block characters become "?", while control bytes
  // such as 0x01 and the tab pass unchanged.
  const struct {
    TextEncoding encoding;
    std::string cp437;
    std::string bytes;
  } encodings[] = {
      {TextEncoding::kLatin1,
       "Gr\x81\xE1"
       "e \x84\x8E\xF8\xFF",
       "Gr\xFC\xDF"
       "e \xE4\xC4\xB0\xA0"},
      {TextEncoding::kLatin1, "\xC4\xB3\xDB\xE3 \x01\t", "???? \x01\t"},  // frames, blocks, pi
      {TextEncoding::kLatin9, "\x84\x9B", "\xE4\xA2"},                    // cent sign
      {TextEncoding::kWindows1252, "\x84\x9F", "\xE4\x83"},               // florin
      {TextEncoding::kLatin9, "\xAC", "?"},  // the quarter CP437 has and Latin-9 gave up
  };
  for (const auto& e : encodings) {
    EXPECT_EQ(EncodeText(e.cp437, e.encoding), e.bytes) << TextEncodingName(e.encoding);
    EXPECT_TRUE(EncodesAs(e.cp437, e.encoding, e.bytes)) << TextEncodingName(e.encoding);
  }
}

// A text without a line end gives kLf, as forced UTF-8 does, where CP437 gives kCrLf.
TEST(LatinCharsetsTest, LineEndsAreKeptAsInUtf8) {
  struct Case {
    std::string bytes;
    LineEnd end;
  } cases[] = {{"a\r\nb", LineEnd::kCrLf},
               {"a\nb", LineEnd::kLf},
               {"a\rb", LineEnd::kCr},
               {"a", LineEnd::kLf}};
  for (const auto& c : cases)
    EXPECT_EQ(DetectTextFormat(c.bytes, Charset::kLatin1).line_end, c.end) << c.bytes;
}

// Every character that CP437 and the charset share survives CP437 -> charset -> CP437.
TEST(LatinCharsetsTest, SharedCharactersSurviveTheWayThrough) {
  for (const TextEncoding encoding :
       {TextEncoding::kLatin1, TextEncoding::kLatin9, TextEncoding::kWindows1252}) {
    for (int b = 0; b < 256; ++b) {
      const std::string cp437(1, static_cast<char>(b));
      const std::string bytes = EncodeText(cp437, encoding);
      ASSERT_EQ(bytes.size(), 1u);
      // A real question mark also encodes as "?", so only a "?" from another byte means that the
      // character is missing.
      if (bytes == "?" && b != '?') continue;  // the charset lacks it
      EXPECT_EQ(DecodeText(bytes, CharsetOf(encoding)).text, cp437)
          << TextEncodingName(encoding) << " " << b;
    }
  }
}

// EncodesAs answers what comparing with EncodeText would, for equal and near texts.
TEST(EncodesAsTest, AgreesWithEncodeText) {
  // The texts cover the empty one, plain ASCII, and bytes whose encoded length varies: 0xC4 gives
  // three bytes in UTF-8 but a single "?" in Latin-1.
  const std::string texts[] = {"", "plain",
                               "Gr\x81\xE1"
                               "e",
                               "\x84",
                               "a\x84"
                               "b\xC4"
                               "c"};
  for (const std::string& cp437 : texts) {
    for (const TextEncoding encoding : {TextEncoding::kCp437, TextEncoding::kUtf8,
                                        TextEncoding::kLatin1, TextEncoding::kWindows1252}) {
      const std::string encoded = EncodeText(cp437, encoding);
      EXPECT_TRUE(EncodesAs(cp437, encoding, encoded)) << cp437;
      EXPECT_FALSE(EncodesAs(cp437, encoding, encoded + "x")) << cp437;
      // An empty result has no last byte to cut or change.
      if (!encoded.empty()) {
        EXPECT_FALSE(EncodesAs(cp437, encoding, encoded.substr(0, encoded.size() - 1))) << cp437;
        std::string changed = encoded;
        // Flipping the lowest bit alters the last byte whatever it is: ä in UTF-8, C3 A4, becomes
        // C3 A5.
        changed.back() = static_cast<char>(changed.back() ^ 1);
        EXPECT_FALSE(EncodesAs(cp437, encoding, changed)) << cp437;
      }
      std::string appended = "vorher";
      AppendEncodedText(appended, cp437, encoding);
      EXPECT_EQ(appended, "vorher" + encoded);
    }
  }
}

}  // namespace
}  // namespace kvn

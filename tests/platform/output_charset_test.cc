// CP437 text on its way to another program's character set.
#include "platform/output_charset.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(OutputCharsetTest, EachSetGetsItsOwnBytesAndAQuestionMarkForWhatItLacks) {
  // "Grüße ─ ½" in CP437: ü 0x81, ß 0xE1, ─ 0xC4, ½ 0xAB; ASCII stays as it is.
  const std::string cp437 =
      "Gr\x81\xE1"
      "e \xC4 \xAB\t\r\n";
  struct Case {
    const char* codeset;
    std::string expected;
    bool utf8;
    bool eight_bit;
  } const cases[] = {
      {"UTF-8", "Grüße ─ ½\t\r\n", true, false},
      {"utf8", "Grüße ─ ½\t\r\n", true, false},
      {"ISO-8859-1",
       "Gr\xFC\xDF"
       "e ? \xBD\t\r\n",
       false, true},
      {"ISO-8859-15",
       "Gr\xFC\xDF"
       "e ? ?\t\r\n",
       false, true},
      {"ANSI_X3.4-1968", "Gr??e ? ?\t\r\n", false, false},
      {"NO-SUCH-SET", "Gr??e ? ?\t\r\n", false, false},
  };
  for (const Case& c : cases) {
    const OutputCharset charset = OutputCharsetNamed(c.codeset);
    EXPECT_EQ(EncodeForOutput(cp437, charset), c.expected) << c.codeset;
    EXPECT_EQ(charset.utf8, c.utf8) << c.codeset;
    EXPECT_EQ(charset.eight_bit, c.eight_bit) << c.codeset;
  }
}

}  // namespace
}  // namespace kvn

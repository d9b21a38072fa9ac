// --check-setup's guess that a file read as CP437 was written in Latin-1.
#include <gtest/gtest.h>

#include "entry/setup_check.h"

namespace kvn {
namespace {

// An umlaut byte counts only with a letter on both sides: K\xF6ln is enough, \xE4rger is not. A
// frame character such as \xB3 elsewhere in the text overrules even a good match.
TEST(LooksLikeLatin1Test, Cases) {
  struct Case {
    const char* what;
    // Some literals are split because a hex escape takes every hex digit that follows: "\xDFe"
    // would be read as one value too large for a char, while "\xF6ln" ends by itself at the l.
    std::string bytes;
    bool latin1;
  } cases[] = {
      {"latin-1 umlauts inside words",
       "Gr\xFC\xDF"
       "e aus K\xF6ln\n",
       true},
      {"each of the seven",
       "a\xE4"
       "a",
       true},
      {"capital umlaut",
       "a\xC4"
       "b",
       true},
      {"sharp s",
       "Stra\xDF"
       "e",
       true},
      {"ascii only", "Gruesse\n", false},
      {"cp437 umlauts",
       "Gr\x81\xE1"
       "e aus K\x94ln\n",
       false},
      {"at the start of a word", "\xE4rger", false},
      {"at the end of the text", "Spa\xDF", false},
      {"beside a blank", "x \xF6 y", false},
      {"beside a digit",
       "1\xFC"
       "2",
       false},
      {"a cp437 frame as well",
       "Gr\xFC\xDF"
       "e \xB3",
       false},
      {"a cp437 line as well",
       "Gr\xFC\xDF"
       "e \xC4\xC4\xC4 \xCD",
       false},
      {"other latin-1 letters need no umlaut", "caf\xE9 br\xFBl\xE9", false},
      {"latin-1 letter above DF beside the umlaut", "K\xF6ln \xE9t\xE9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeLatin1(c.bytes), c.latin1) << c.what;
}

}  // namespace
}  // namespace kvn

// The mails of a poll buffer as they come out of the rewrite, in memory, with a fixed
// tearline. Every case runs through windows of many sizes, down to a few bytes, so that
// lines, bodies and tearlines that straddle a window's end come out the same.
#include "tearline/mail_rewriter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "case_name.h"
#include "trace_mail.h"

namespace kvn {
namespace {

using kvn::test::PrintTo;

// `lines`, each ended by CR LF.
std::string Crlf(std::initializer_list<std::string> lines) {
  std::string text;
  // An empty string gives the blank line that ends a header, so a list that closes with "" is a
  // header without a body.
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Hands out one and the same tearline and keeps a record of what the rewrite asked for. The view
// it returns points into tearline_, so the object must live as long as the rewrite that uses it.
class FixedTearline : public RewriteHooks {
 public:
  explicit FixedTearline(std::string tearline) : tearline_(std::move(tearline)) {}
  void StampedMailBegins(std::uint64_t stamped) override { begun.push_back(stamped); }
  std::string_view NextTearline() override {
    ++picks;
    return tearline_;
  }
  std::vector<std::uint64_t> begun;
  int picks = 0;

 private:
  std::string tearline_;
};

struct Outcome {
  std::string out;
  std::string log;
  std::string error;  // the message of a failure, empty when the run went through
  MailCounts counts;
  int picks = 0;
};

// Runs one whole rewrite in memory and gathers what the tests compare. `window` is the reader's
// buffer size; a small one forces lines and bodies to be taken in pieces.
Outcome Rewrite(const std::string& buffer, std::size_t window = PollReader::kDefaultWindow,
                RewriteRules rules = {}) {
  StringSource source(buffer);
  PollReader in(source, window);
  StringSink out, log_sink;
  MailLog log(log_sink);
  FixedTearline hooks("--- Hello");
  Outcome o;
  try {
    o.counts = RewriteMails(in, out, log, hooks, rules);
  } catch (const TearlineFailure& f) {
    // A failure becomes text, so that a table can compare it. The counts then keep their defaults,
    // while out and log still show what had been written before it.
    o.error = f.message;
  }
  o.out = out.text;
  o.log = log_sink.text;
  o.picks = hooks.picks;
  return o;
}

using test::kTraceMail;

TEST(MailRewriterTest, TraceOfOneMail) {
  const Outcome o = Rewrite(kTraceMail);
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.out, test::kTraceMailOut);
  // The log names the recipient and, indented below, the tearline that was put in.
  EXPECT_EQ(o.log, Crlf({"An: /BOARD/TEST", "    --- Hello"}));
  EXPECT_EQ(o.counts.stamped, 1u);
  EXPECT_EQ(o.counts.total, 1u);
}

// `name` also becomes a part of the test's name, so it must be unique in the table and made of
// letters and digits. `stamped` counts the mails that were rewritten, `total` those passed through
// as well.
struct BufferCase {
  const char* name;
  std::string in;
  std::string out;
  std::string log;
  std::uint64_t stamped;
  std::uint64_t total;
};

// A mail to an address with "@", which is passed through: even its tearline must survive. LEN is 6
// + 14 + 6 = 26, each line counted with its CR LF. Put before or after another mail, it shows that
// the rewrite finds the next header at the right byte.
const std::string kNet = Crlf({"EMP: hans@example.org", "BET: Hallo", "LEN: 26", "MAILER: Host 1.0",
                               "", "Text", "--- Host 1.0", "Ende"});
const std::string kNetLenZero = Crlf({"EMP: p@q.de", "LEN: 0", ""});
const std::string kLongLine(300, 'x');
// Every byte a text reader would stumble over: NUL, Ctrl-Z, lone CR and LF, no line end.
const std::string kBinary = std::string("a\0b\x1A\rc\nd\r\n\xFF\xC4", 12);
// Built from the two constants above, so it must stay below them. It has 300 + 2 + 12 + 2 = 316
// bytes; with the tearline "--- Alt" and its CR LF the LEN is 325, and 327 after the rewrite.
const std::string kOddBody = kLongLine + "\r\n" + kBinary + "\r\n";
// Dashes that begin no line, many windows of them, after the tearline.
std::string DashesAfterTheTearline() {
  // The tearline takes 9 bytes and each of the 40 lines after it 16, 649 in all. With a window of
  // 16 the tearline is long out of the window when the body ends, so the rewrite must have kept
  // its place.
  std::string body = "--- old\r\n";
  for (int i = 0; i < 40; ++i) body += "a-b--c -- d---\r\n";
  return body;
}
// The last line would be replaced in an unsigned body; the signature is what protects it.
const std::string kSignedBody = Crlf({"-----BEGIN PGP SIGNATURE-----", "abc", "--- old"});

// The table of buffers that must go through without a failure. In these cases a mail whose first
// EMP line begins with "/" is stamped: its header lines end in CR LF, LEN moves to the end of the
// header, and an existing MAILER gets the token unless it has it already. A mail to an "@" address
// keeps every byte, bare LF line ends included.
std::vector<BufferCase> Cases() {
  // LEN follows the change of the tearline. "--- Alt" has 7 characters and "--- Hello" 9, so 9
  // becomes 11; "----------" has 10, so 19 becomes 18. The last line that begins with the dashes
  // is the one replaced, and a lone CR or LF also begins a line: in "--- a\r--- b\nx--- c" it is
  // the middle one, and 18 becomes 22. Signed, encrypted and binary bodies keep their text and
  // LEN, though the header is still stamped.
  return {
      {"OnlyPassedThrough", kNet + kNetLenZero + kNet, kNet + kNetLenZero + kNet, "", 0, 3},
      {"EmptyBuffer", "", "", "", 0, 0},
      {"SecondRunAddsNoSecondToken",
       Crlf({"EMP: /B", "MAILER: Host KVN 1.52 Pro", "LEN: 9", "", "--- Alt"}),
       Crlf({"EMP: /B", "MAILER: Host KVN 1.52 Pro", "LEN: 11", "", "--- Hello"}),
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"NoMailerGetsNone", Crlf({"EMP: /B", "LEN: 9", "", "--- Alt"}),
       Crlf({"EMP: /B", "LEN: 11", "", "--- Hello"}), Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"LenMovesLastAndLenFurtherRightIsCopied",
       Crlf({"EMP: /B", "BET: x", "LEN: 9", "X-INFO: LEN: 77", "ABS: y", "", "--- Alt"}),
       Crlf({"EMP: /B", "BET: x", "X-INFO: LEN: 77", "ABS: y", "LEN: 11", "", "--- Hello"}),
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"OnlyTheLaterOfTwoTearlines", Crlf({"EMP: /B", "LEN: 23", "", "--- one", "mid", "--- two"}),
       Crlf({"EMP: /B", "LEN: 25", "", "--- one", "mid", "--- Hello"}),
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"DashesCountAsTearline", Crlf({"EMP: /B", "LEN: 19", "", "----------", "x * y"}),
       Crlf({"EMP: /B", "LEN: 18", "", "--- Hello", "x * y"}), Crlf({"An: /B", "    --- Hello"}), 1,
       1},
      {"TearlineAsLastLineWithoutLineEnd", Crlf({"EMP: /B", "LEN: 10", "", "abc"}) + "--- x",
       Crlf({"EMP: /B", "LEN: 14", "", "abc"}) + "--- Hello", Crlf({"An: /B", "    --- Hello"}), 1,
       1},
      {"TearlineWithoutLineEndThenASecondMail",
       Crlf({"EMP: /B", "LEN: 10", "", "abc"}) + "--- x" + kNet,
       Crlf({"EMP: /B", "LEN: 14", "", "abc"}) + "--- Hello" + kNet,
       Crlf({"An: /B", "    --- Hello"}), 1, 2},
      {"NoTearlineKeepsBodyAndLen", Crlf({"EMP: /B", "LEN: 5", "MAILER: M", "", "abc"}),
       Crlf({"EMP: /B", "MAILER: M KVN 1.52 Pro", "LEN: 5", "", "abc"}),
       Crlf({"An: /B", "    (keine Tearline)"}), 1, 1},
      {"LongLinesAndBinaryBytesPassUnchanged",
       Crlf({"EMP: /B", "LEN: " + std::to_string(kOddBody.size() + 9), ""}) + kOddBody +
           "--- Alt\r\n",
       Crlf({"EMP: /B", "LEN: " + std::to_string(kOddBody.size() + 11), ""}) + kOddBody +
           "--- Hello\r\n",
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"TearlineFarBeforeTheEndAmongDashes",
       Crlf({"EMP: /B", "LEN: " + std::to_string(DashesAfterTheTearline().size()), ""}) +
           DashesAfterTheTearline(),
       Crlf({"EMP: /B", "LEN: " + std::to_string(DashesAfterTheTearline().size() + 2), ""}) +
           "--- Hello" + DashesAfterTheTearline().substr(7),
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"TearlineAfterLoneCrOrLfOnlyAtLineStart",
       Crlf({"EMP: /B", "LEN: 18", ""}) + "--- a\r--- b\nx--- c",
       Crlf({"EMP: /B", "LEN: 22", ""}) + "--- a\r--- Hello\nx--- c",
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"SignedBodyUnchanged",
       Crlf({"EMP: /B", "SIGNED: PGP", "MAILER: M", "LEN: " + std::to_string(kSignedBody.size()),
             ""}) +
           kSignedBody,
       Crlf({"EMP: /B", "SIGNED: PGP", "MAILER: M KVN 1.52 Pro",
             "LEN: " + std::to_string(kSignedBody.size()), ""}) +
           kSignedBody,
       "An: /B\r\n    (Text unver\x84ndert)\r\n", 1, 1},
      {"EncryptedBodyUnchanged", Crlf({"EMP: /B", "CRYPT: PMC", "LEN: 9", "", "--- Alt"}),
       Crlf({"EMP: /B", "CRYPT: PMC", "LEN: 9", "", "--- Alt"}),
       "An: /B\r\n    (Text unver\x84ndert)\r\n", 1, 1},
      {"BinaryBodyUnchanged", Crlf({"EMP: /B", "TYP: BIN", "LEN: 12", ""}) + kBinary,
       Crlf({"EMP: /B", "TYP: BIN", "LEN: 12", ""}) + kBinary,
       "An: /B\r\n    (Text unver\x84ndert)\r\n", 1, 1},
      {"LenZeroPassedThroughThenNextMail", kNetLenZero + kTraceMail,
       kNetLenZero + test::kTraceMailOut, Crlf({"An: /BOARD/TEST", "    --- Hello"}), 1, 2},
      {"EmptyLinesBetweenMailsAndCtrlZAtTheEndAreDropped",
       "\r\n\r\n" + kNetLenZero + "\r\n\n\r" + kNetLenZero + "\x1A\r\n\x1A\x1A\n\r",
       kNetLenZero + kNetLenZero, "", 0, 2},
      {"CtrlZEndingTheLastHeaderLine", "EMP: /B\r\nLEN: 0\x1A\x1A\r\n",
       Crlf({"EMP: /B", "LEN: 0", ""}), Crlf({"An: /B", "    (keine Tearline)"}), 1, 1},
      {"CtrlZInABodyIsData", Crlf({"EMP: /B", "LEN: 12", ""}) + "\x1A\r\n--- a\r\n\x1A\x1A",
       Crlf({"EMP: /B", "LEN: 16", ""}) + "\x1A\r\n--- Hello\r\n\x1A\x1A",
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"LfHeaderOfStampedMailGetsCrLfPassedMailStaysByteForByte",
       "EMP: /B\nLEN: 3\n\nab\nEMP: a@b\nLEN: 2\n\nxy",
       Crlf({"EMP: /B", "LEN: 3", ""}) + "ab\nEMP: a@b\nLEN: 2\n\nxy",
       Crlf({"An: /B", "    (keine Tearline)"}), 1, 2},
      {"StampedHeaderLinesOfEveryEndAndWithTabsGetCrLf",
       "EMP: /B\rBET: a\tb\nABS: c\r\nLEN: 7\r\nMAILER: M\n\r\n--- Alt",
       Crlf({"EMP: /B", "BET: a\tb", "ABS: c", "MAILER: M KVN 1.52 Pro", "LEN: 9", ""}) +
           "--- Hello",
       Crlf({"An: /B", "    --- Hello"}), 1, 1},
      {"OnlyTheFirstRecipientLineDecides",
       Crlf({"EMP: /B", "EMP: c@d.de", "LEN: 0", ""}) + Crlf({"EMP: a@b", "EMP: /C", "LEN: 0", ""}),
       Crlf({"EMP: /B", "EMP: c@d.de", "LEN: 0", ""}) + Crlf({"EMP: a@b", "EMP: /C", "LEN: 0", ""}),
       Crlf({"An: /B", "    (keine Tearline)"}), 1, 2},
      {"HeaderEndedByTheBufferEnd", "EMP: /B\r\nLEN: 0", Crlf({"EMP: /B", "LEN: 0", ""}),
       Crlf({"An: /B", "    (keine Tearline)"}), 1, 1},
      {"MailerOf250CharactersGetsTheWholeToken",
       Crlf({"EMP: /B", "MAILER:" + std::string(243, 'm'), "LEN: 0", ""}),
       Crlf({"EMP: /B", "MAILER:" + std::string(243, 'm') + " KVN 1.52 Pro", "LEN: 0", ""}),
       Crlf({"An: /B", "    (keine Tearline)"}), 1, 1},
      {"MailerLongerThanTheWindowStaysWholeWithTheToken",
       Crlf({"EMP: /B", "MAILER:" + std::string(300, 'm'), "LEN: 0", ""}),
       Crlf({"EMP: /B", "MAILER:" + std::string(300, 'm') + " KVN 1.52 Pro", "LEN: 0", ""}),
       Crlf({"An: /B", "    (keine Tearline)"}), 1, 1},
      {"OtherLongHeaderLinesStayWhole",
       Crlf({"EMP: /" + kLongLine, "BET: " + kLongLine, "LEN: 0", ""}),
       Crlf({"EMP: /" + kLongLine, "BET: " + kLongLine, "LEN: 0", ""}),
       Crlf({"An: /" + kLongLine, "    (keine Tearline)"}), 1, 1},
  };
}

class BufferTableTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(BufferTableTest, RewritesAsExpectedInEveryWindowSize) {
  const BufferCase& c = GetParam();
  // 16, 17 and 23 put the window's ends at different bytes of the same buffer, so a line or
  // tearline that fits in one run is cut in another. The expected result does not depend on the
  // size.
  for (std::size_t window : {std::size_t{16}, std::size_t{17}, std::size_t{23}, std::size_t{64},
                             PollReader::kDefaultWindow}) {
    // Adds the size to a failure's message, as one test runs all five.
    SCOPED_TRACE("window " + std::to_string(window));
    const Outcome o = Rewrite(c.in, window);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.log, c.log);
    EXPECT_EQ(o.counts.stamped, c.stamped);
    EXPECT_EQ(o.counts.total, c.total);
  }
}

// Names each test after its case instead of its index. GoogleTest rejects duplicate names and
// characters other than ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buffers, BufferTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(MailRewriterTest, ChangeMailerReplacesTheValueByTheToken) {
  const Outcome o = Rewrite(kTraceMail, PollReader::kDefaultWindow, RewriteRules{true});
  // Compares the header up to LEN, which the rewrite puts last; the rest is the same as without
  // the rule.
  EXPECT_EQ(o.out.substr(0, o.out.find("LEN")), Crlf({"EMP: /BOARD/TEST", "MAILER: KVN 1.52 Pro"}));
  // A MAILER that already carries the token is left alone.
  const std::string stamped = Crlf({"EMP: /B", "MAILER: X KVN 1.52 Pro", "LEN: 0", ""});
  // The input can serve as the expected output because its LEN is already the last line and 0.
  EXPECT_EQ(Rewrite(stamped, 64, RewriteRules{true}).out, stamped);
  // However long the host's text was.
  const std::string long_mailer =
      Crlf({"EMP: /B", "MAILER: " + std::string(300, 'm'), "LEN: 0", ""});
  // The value is many times longer than the window of 16 bytes, so it must be dropped across
  // several refills without leaving a part of it behind.
  EXPECT_EQ(Rewrite(long_mailer, 16, RewriteRules{true}).out,
            Crlf({"EMP: /B", "MAILER: KVN 1.52 Pro", "LEN: 0", ""}));
}

TEST(MailRewriterTest, EveryStampedMailGetsItsOwnPickAndProgressNumber) {
  // The mail in the middle is passed through. It counts in the total of 3 but uses up neither a
  // tearline nor a progress number, so the second stamped mail is 2 and not 3.
  StringSource source(kTraceMail + kNet + kTraceMail);
  PollReader in(source);
  StringSink out;
  // Made without a sink: the rewrite has to work when no log is wanted.
  MailLog no_log;
  FixedTearline hooks("--- Hello");
  const MailCounts counts = RewriteMails(in, out, no_log, hooks, {});
  EXPECT_EQ(hooks.begun, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(hooks.picks, 2);
  EXPECT_EQ(counts.total, 3u);
}

struct BadCase {
  const char* name;
  std::string in;
  std::string error;
};

TEST(MailRewriterTest, BuffersNotUnderstoodNameTheMail) {
  // The messages are UTF-8, unlike the texts of the log, which are CP437.
  const auto no_length = [](int mail) {
    return "Mail " + std::to_string(mail) + ": LEN ist keine g\xC3\xBCltige L\xC3\xA4nge";
  };
  // The number in a message counts passed mails too, so a bad mail after kNet is mail 2, and a
  // passed mail with a bad LEN fails just as a stamped one does. "LEN: 7" is too long for "abc"
  // and its CR LF, 5 bytes; "LEN: 2" leaves "c" and its line end over, which is no recipient line.
  // After a Ctrl-Z that ends the buffer, the line ends behind it do not count as body. The
  // literals are split before "ber" because "b" and "e" would otherwise be read as further hex
  // digits.
  const BadCase cases[] = {
      {"NoLen", Crlf({"EMP: /B", "MAILER: M", "", "--- x"}), "Mail 1 hat keine LEN-Zeile"},
      {"NoLenAtTheEnd", "EMP: /B\x1A", "Mail 1 hat keine LEN-Zeile"},
      {"LenWithLetters", kNet + Crlf({"EMP: /B", "LEN: 12a", ""}), no_length(2)},
      {"LenEmpty", Crlf({"EMP: /B", "LEN:", ""}), no_length(1)},
      {"LenNegative", Crlf({"EMP: a@b", "LEN: -5", ""}), no_length(1)},
      {"LenWithPlusSign", Crlf({"EMP: /B", "LEN: +5", ""}), no_length(1)},
      {"LenHex", Crlf({"EMP: /B", "LEN: $10", ""}), no_length(1)},
      {"LenBeyondTheEnd", kNet + Crlf({"EMP: /B", "LEN: 7", "", "abc"}),
       "Mail 2: LEN reicht \xC3\xBC"
       "ber das Ende des Puffers hinaus"},
      {"LenBeyondACtrlZInTheHeader", "EMP: /B\r\nLEN: 2\r\n\x1A\r\n",
       "Mail 1: LEN reicht \xC3\xBC"
       "ber das Ende des Puffers hinaus"},
      {"LenHugePassedThrough", Crlf({"EMP: a@b", "LEN: 99999999999999999", ""}),
       "Mail 1: LEN reicht \xC3\xBC"
       "ber das Ende des Puffers hinaus"},
      {"BodyShorterThanItsLine", kNet + Crlf({"EMP: /B", "LEN: 2", "", "abc"}),
       "Unbekannte Zeile nach Mail 2 (kein \"EMP:\" am Zeilenanfang)"},
      {"OtherFormatWithoutKeys", Crlf({"/BOARD/TEST", "Hans", "Betreff", "", "Text"}),
       "Unbekannte Zeile vor Mail 1 (kein \"EMP:\" am Zeilenanfang)"},
      {"LowerCaseRecipient", Crlf({"emp: /B", "LEN: 0", ""}),
       "Unbekannte Zeile vor Mail 1 (kein \"EMP:\" am Zeilenanfang)"},
      {"BlanksBetweenMails", kNetLenZero + "  \r\n" + kNetLenZero,
       "Unbekannte Zeile nach Mail 1 (kein \"EMP:\" am Zeilenanfang)"},
      // A Ctrl-Z outside a body ends the buffer only when nothing but line ends follow.
      {"CtrlZBeforeTheFirstMail", "\x1A" + kTraceMail,
       "Strg-Z vor Mail 1 mitten im Puffer"},
      {"CtrlZBetweenMails", kNetLenZero + "\r\n\x1A\r\n" + kTraceMail,
       "Strg-Z nach Mail 1 mitten im Puffer"},
      {"CtrlZAfterTheLastMailThenText", kNetLenZero + "\x1A\r\n \r\n",
       "Strg-Z nach Mail 1 mitten im Puffer"},
      {"CtrlZInAHeaderLine", kNet + "EMP: /B\r\nBET: Hal\x1Alo\r\nLEN: 0\r\n\r\n",
       "Mail 2: Strg-Z im Kopf mitten im Puffer"},
      {"CtrlZInARecipientLine", kNet + "EMP: /B\x1A\r\nLEN: 0\r\n\r\n",
       "Mail 2: Strg-Z im Kopf mitten im Puffer"},
      {"CtrlZInThePassedThroughHeader", "EMP: a@b\r\n\x1A\r\nLEN: 0\r\n\r\n",
       "Mail 1: Strg-Z im Kopf mitten im Puffer"},
  };
  for (const BadCase& c : cases) {
    // The smallest and the default window must lead to the same message, so a failure may not
    // depend on how much was read ahead.
    for (std::size_t window : {std::size_t{16}, PollReader::kDefaultWindow})
      EXPECT_EQ(Rewrite(c.in, window).error, c.error) << c.name << " window " << window;
  }
}

TEST(MailRewriterTest, LenValues) {
  // The result is optional because 0 is a valid length. Blanks and tabs are allowed around the
  // digits, not between them. The limit is the value and not the count of digits: 2^64 - 1 passes,
  // also with zeros in front, and one more does not. Nineteen nines fit, twenty do not.
  const struct {
    std::string text;
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"39", 39},
      {" 39", 39},
      {"\t 39 \t", 39},
      {"0039", 39},
      {"0", 0},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"9999999999999999999", 9999999999999999999ull},
      {"00000000000000000000018446744073709551615", UINT64_MAX},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"3 9", std::nullopt},
      {"+39", std::nullopt},
      {"-39", std::nullopt},
      {"39x", std::nullopt},
      {"$27", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLenValue(c.text), c.value) << "'" << c.text << "'";
}

class FailingSink : public ByteSink {
 public:
  // Fails at the first call, before any byte is kept, like a full disk.
  void Write(std::string_view) override { throw WriteFailure{{"Fehler: voll"}}; }
};

TEST(MailRewriterTest, ALogThatFailsIsGivenUpAndTheRunGoesOn) {
  StringSource source(kTraceMail + kTraceMail);
  PollReader in(source);
  StringSink out;
  FailingSink broken;
  MailLog log(broken);
  FixedTearline hooks("--- Hello");
  const MailCounts counts = RewriteMails(in, out, log, hooks, {});
  // The failure stays inside the log, which switches itself off; RewriteMails returns as usual
  // with both mails counted.
  EXPECT_TRUE(log.failed());
  EXPECT_FALSE(log.active());
  EXPECT_EQ(counts.total, 2u);
  // A run with a working log is the measure: losing the log must not change a byte of the mails.
  EXPECT_EQ(out.text, Rewrite(kTraceMail + kTraceMail).out);
}

TEST(MailRewriterTest, AWorkFileThatFailsEndsTheRun) {
  StringSource source(kTraceMail);
  PollReader in(source);
  FailingSink broken;
  MailLog no_log;
  FixedTearline hooks("--- Hello");
  // The same failure in the output is not swallowed, since the mails themselves would be
  // incomplete.
  EXPECT_THROW(RewriteMails(in, broken, no_log, hooks, {}), WriteFailure);
}

TEST(MailLogTest, HeaderUnderlineAndClosingLine) {
  // The expected paths are CP437. One character can become several bytes, as the euro sign becomes
  // "EUR", or several bytes one. Each byte that is not part of valid UTF-8 gives its own "?": the
  // cut-off sequence one, the overlong pair C0 B6 two. ESC and BEL are replaced as well, so a path
  // cannot send control sequences to the terminal.
  const struct {
    std::string path;  // as given on the command line
    std::string logged;
  } cases[] = {
      {"PUFFER", "PUFFER"},
      // UTF-8 becomes CP437 through the replacement table; the underline counts CP437 bytes.
      {"/home/p/P\xC3\xB6ll/PUFFER", "/home/p/P\x94ll/PUFFER"},
      {"\xE2\x82\xAC\xE2\x95\x90", "EUR\xCD"},
      // The log is read on a terminal: bytes that are no UTF-8 and control bytes are "?".
      {"P\xF6ll", "P?ll"},
      {"P\xC3", "P?"},
      {"P\xC0\xB6ll", "P??ll"},
      {"P\x1B]0;X\x07", "P?]0;X?"},
  };
  for (const auto& c : cases) {
    StringSink sink;
    MailLog log(sink);
    log.WriteHeader(c.path, "5.3.1997 09:04:07");
    log.Finish();
    // The literal begins with the CP437 byte for a capital A umlaut. For "PUFFER" the line has 24
    // + 6 + 21 = 51 bytes, so 51 line-drawing bytes must follow under it.
    const std::string header = "\x8Enderungen im Pollpaket " + c.logged + " am 5.3.1997 09:04:07";
    // No mail is logged in between, so the two empty lines stand directly after the underline.
    EXPECT_EQ(sink.text, header + "\r\n" + std::string(header.size(), '\xC4') + "\r\n\r\n\r\n")
        << c.path;
    // Finish closes the log for good: after it the log counts as inactive, though nothing failed.
    EXPECT_FALSE(log.active());
  }
}

}  // namespace
}  // namespace kvn

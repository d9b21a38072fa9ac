// The writer on real files: the message, ORIGIN.KVN and the box file in temporary
// directories.
#include "finish/finish_message.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "fixed_clock.h"
#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

// Lists a directory sorted by bytes, since directory_iterator gives no fixed order; upper case
// therefore comes before lower case, as in "POINT.BFG", "origin.kvn". Comparing the whole list
// also shows a temporary file left behind.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FinishMessageTest : public ::testing::Test {
 protected:
  FinishMessageTest() {
    // These values show up in the expected texts: the box file yields " (2:2457/400.12)",
    // TagHighLight puts the "*" around "Carpe diem", and SetNMOrigin gives netmail its origin
    // line.
    test::WriteFile(host / "POINT.BFG", "Boxname=2:2457/400\r\nPointname=12\r\nUsername=H\r\n");
    settings.UseTagLine = true;
    settings.TagHighLight = true;
    settings.SetNMOrigin = true;
  }

  // Points at the fixture's lists and settings instead of copying them, so a test may change those
  // members up to the moment it calls Finish. The fixture has to outlive the input.
  FinishInput Input(MailType type) {
    FinishInput input;
    input.signatures = &signatures;
    input.signature_index = 0;
    input.taglines = &taglines;
    input.tagline_index = 0;
    input.origins = &origins;
    input.origin_index = 0;
    input.mail_type = type;
    input.settings = &settings;
    input.host_dir = host.path();
    input.message_path = message_dir / "MSG.TXT";
    return input;
  }

  void Finish(const FinishInput& input) {
    const IoStatus written = FinishMessage(input, clock, stardate);
    EXPECT_TRUE(written.ok()) << FormatRuntimeError(written);
  }
  std::string Message() { return test::ReadFile(message_dir / "MSG.TXT"); }

  test::TempDir host;
  test::TempDir message_dir;
  Settings settings;
  SignatureList signatures{{"SIGNATUR A", {"Gruss", "Hans"}}};
  EntryList taglines{"Carpe diem"};
  EntryList origins{"Mein Point"};
  // A fixed time keeps $STARDATE constant: 15 August 1997, 14:30 comes out as 9799.18 in the
  // netmail test.
  FixedClock clock{DateTime{1997, 8, 15, 14, 30, 0, 0}};
  Stardate stardate;
};

TEST_F(FinishMessageTest, NetmailWithOriginLine) {
  test::WriteFile(message_dir / "MSG.TXT",
                  "$KVN-NM /PM/SYSOP\r\nHallo Sysop,\r\nSternzeit $STARDATE\r\n");
  Finish(Input(MailType::Netmail));
  EXPECT_EQ(Message(),
            "Hallo Sysop,\r\nSternzeit 9799.18\r\nGruss\r\nHans\r\n... *Carpe diem*\r\n"
            " * Origin: Mein Point (2:2457/400.12)\r\n");
  EXPECT_EQ(Names(message_dir.path()), std::vector<std::string>{"MSG.TXT"});
  EXPECT_FALSE(test::Exists(host / "ORIGIN.KVN"));
}

TEST_F(FinishMessageTest, NetmailWithoutBoxFileUsesTheFallback) {
  std::filesystem::remove(host / "POINT.BFG");
  test::WriteFile(message_dir / "MSG.TXT", "$KVN-NM\r\nText\r\n");
  Finish(Input(MailType::Netmail));
  EXPECT_EQ(Message(),
            "Text\r\nGruss\r\nHans\r\n... *Carpe diem*\r\n * Origin: Mein Point (Unknown)\r\n");
}

TEST_F(FinishMessageTest, EchomailWithoutFinalLineEndAndOriginFile) {
  test::WriteFile(message_dir / "MSG.TXT", "$KVN-EM /ECHO/TALK\nText");
  FinishInput input = Input(MailType::Echomail);
  std::string host_dir = host.path();
  // A path joined without adding the slash would put ORIGIN.KVN beside the host directory, under a
  // name that starts with the directory's; the listing at the end would then lack it.
  host_dir.pop_back();  // XP without final "/"
  input.host_dir = host_dir;
  Finish(input);
  // The marker line ends in LF, so "Text" and both signature lines get LF. The tagline line stays
  // open because FreeLine is off.
  EXPECT_EQ(Message(), "Text\nGruss\nHans\n... *Carpe diem*");
  EXPECT_EQ(test::ReadFile(host / "ORIGIN.KVN"), "Mein Point\n");
  EXPECT_EQ(Names(host.path()), (std::vector<std::string>{"ORIGIN.KVN", "POINT.BFG"}));
}

TEST_F(FinishMessageTest, EchomailWithoutTaglineReplacesTheOriginFileInPlace) {
  settings.UseTagLine = false;
  // The existing file is found regardless of the case of its name and keeps its lower-case
  // spelling. A writer that looked for "ORIGIN.KVN" alone would leave two origin files here.
  test::WriteFile(host / "origin.kvn", "Alte Origin\r\n");
  test::WriteFile(message_dir / "MSG.TXT", "$KVN-EM\r\nText\r\n");
  Finish(Input(MailType::Echomail));
  EXPECT_EQ(Message(), "Text\r\nGruss\r\nHans\r\n");
  EXPECT_EQ(test::ReadFile(host / "origin.kvn"), "Mein Point\r\n");
  EXPECT_EQ(Names(host.path()), (std::vector<std::string>{"POINT.BFG", "origin.kvn"}));
}

TEST_F(FinishMessageTest, EchomailWithoutOriginWritesNoOriginFile) {
  test::WriteFile(message_dir / "MSG.TXT", "$KVN-EM\r\nText\r\n");
  FinishInput input = Input(MailType::Echomail);
  input.origins = nullptr;
  Finish(input);
  EXPECT_EQ(Message(), "Text\r\nGruss\r\nHans\r\n... *Carpe diem*");
  EXPECT_FALSE(test::Exists(host / "ORIGIN.KVN"));
}

// The host's form: the body keeps its bytes; the appended lines and ORIGIN.KVN end their
// lines as the message's first line does (CR LF when it has none) and are in the
// message's encoding (UTF-8 when it is UTF-8, else CP437, also when the box file is
// UTF-8).
TEST_F(FinishMessageTest, AppendedLinesTakeTheMessagesLineEndAndEncoding) {
  // The lists hold CP437 text, whatever the message uses: \x81 and \xE1 are ü and ß. The literal
  // is broken before "e" because a hex escape takes in all hex digits that follow, and "e" is one.
  signatures = {{"SIGNATUR A",
                 {"Gr\x81\xE1"
                  "e"}}};
  taglines = {"\"Sch\x94n\""};
  origins = {"Punkt \x84"};
  settings.FreeLine = true;
  test::WriteFile(host / "POINT.BFG", "Boxname=2:2457/400\nPointname=12\n\xC3\xA4\n");
  const std::string cp437_sig =
      "Gr\x81\xE1"
      "e";
  const std::string utf8_sig =
      "Gr\xC3\xBC\xC3\x9F"
      "e";
  const struct Encoding {
    const char* what;
    std::string word;  // a word of the body
    std::string signature, tagline, origin;
  } encodings[] = {
      {"cp437", "Sch\x94n", cp437_sig, "\"Sch\x94n\"", "Punkt \x84"},
      {"utf-8", "Sch\xC3\xB6n", utf8_sig, "\"Sch\xC3\xB6n\"", "Punkt \xC3\xA4"},
      {"ascii only counts as cp437", "Text", cp437_sig, "\"Sch\x94n\"", "Punkt \x84"},
  };
  const struct End {
    const char* what;
    std::string first;  // the end of the marker line
    std::string eol;    // the end of every appended line
  } ends[] = {
      {"CR LF", "\r\n", "\r\n"},
      {"LF", "\n", "\n"},
      {"CR", "\r", "\r"},
      {"a marker line without end", "", "\r\n"},
  };
  for (const Encoding& e : encodings) {
    for (const End& end : ends) {
      for (const MailType type : {MailType::Echomail, MailType::Netmail}) {
        SCOPED_TRACE(std::string(e.what) + ", " + end.what +
                     (type == MailType::Netmail ? ", netmail" : ", echomail"));
        // A body of mixed line ends, whose last line has none.
        const std::string body = end.first.empty() ? "" : e.word + "\r\nB\rC";
        // Without an end the marker line is the whole file, so there is no body to show the
        // encoding. The UTF-8 case then needs its ä on the marker line itself; the plain "$KVN-EM"
        // would count as CP437.
        const std::string marker =
            e.what == std::string("utf-8") && body.empty() ? "$KVN-EM \xC3\xA4" : "$KVN-EM";
        // Start both files afresh: the echomail round leaves an ORIGIN.KVN behind that would fail
        // the netmail round's check for its absence.
        test::WriteFile(message_dir / "MSG.TXT", marker + end.first + body);
        ::unlink((host / "ORIGIN.KVN").c_str());
        Finish(Input(type));
        // The body ends in "C" without a line end, so it gets the marker line's; the CR LF and CR
        // inside it stay. For LF and cp437 the file starts "Sch\x94n\r\nB\rC\n". An empty body
        // gets no line end of its own.
        std::string expected = body.empty() ? "" : body + end.eol;
        expected += e.signature + end.eol + "... *" + e.tagline + "*" + end.eol;
        if (type == MailType::Netmail) {
          // The first line end here is FreeLine's blank line between the tagline line and the
          // origin line.
          expected += end.eol + " * Origin: " + e.origin + " (2:2457/400.12)" + end.eol;
          EXPECT_FALSE(test::Exists(host / "ORIGIN.KVN"));
        } else {
          EXPECT_EQ(test::ReadFile(host / "ORIGIN.KVN"), e.origin + end.eol);
        }
        EXPECT_EQ(Message(), expected);
      }
    }
  }
}

// MessageCharset, when not Auto, is the host's encoding whatever the body is: the body
// keeps its bytes, the appended lines and ORIGIN.KVN are in the forced charset ("?" for
// what a single-byte charset lacks) and end as the first line does.
TEST_F(FinishMessageTest, MessageCharsetChoosesTheEncodingOfTheAppendedLines) {
  // \xC4 is the CP437 line-drawing character U+2500. UTF-8 writes it as E2 94 80, while the Latin
  // and Windows charsets have no place for it, which is where their "?" comes from.
  signatures = {{"SIGNATUR A",
                 {"Gr\x81\xE1"
                  "e \xC4"}}};
  taglines = {"\"Sch\x94n\""};
  origins = {"Punkt \x84"};
  const struct Forced {
    const char* value;
    std::string signature, tagline, origin;
  } charsets[] = {
      {"CP437",
       "Gr\x81\xE1"
       "e \xC4",
       "\"Sch\x94n\"", "Punkt \x84"},
      {"UTF-8",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x94\x80",
       "\"Sch\xC3\xB6n\"", "Punkt \xC3\xA4"},
      {"LATIN-1",
       "Gr\xFC\xDF"
       "e ?",
       "\"Sch\xF6n\"", "Punkt \xE4"},
      {"LATIN-9",
       "Gr\xFC\xDF"
       "e ?",
       "\"Sch\xF6n\"", "Punkt \xE4"},
      {"WINDOWS-1252",
       "Gr\xFC\xDF"
       "e ?",
       "\"Sch\xF6n\"", "Punkt \xE4"},
  };
  const std::string bodies[] = {"Sch\x94n", "Sch\xC3\xB6n"};  // CP437, UTF-8
  const struct End {
    std::string first, eol;
  } ends[] = {{"\r\n", "\r\n"}, {"\n", "\n"}, {"\r", "\r"}};
  for (const Forced& forced : charsets) {
    for (const std::string& word : bodies) {
      for (const End& end : ends) {
        SCOPED_TRACE(std::string(forced.value) + " on " + word + ", " +
                     (end.eol == "\r"   ? "CR"
                      : end.eol == "\n" ? "LF"
                                        : "CR LF"));
        settings.MessageCharset = forced.value;
        test::WriteFile(message_dir / "MSG.TXT", "$KVN-EM" + end.first + word + end.first);
        Finish(Input(MailType::Echomail));
        EXPECT_EQ(Message(),
                  word + end.first + forced.signature + end.eol + "... *" + forced.tagline + "*");
        EXPECT_EQ(test::ReadFile(host / "ORIGIN.KVN"), forced.origin + end.eol);
      }
    }
  }
}

// The marker is recognised behind the byte order mark, and dropping its line must not drop the
// mark. "Text" is plain ASCII, so the mark is also what makes the message UTF-8: ü and ß are
// appended as C3 BC and C3 9F.
TEST_F(FinishMessageTest, AUtf8ByteOrderMarkOnTheMarkerLineStays) {
  test::WriteFile(message_dir / "MSG.TXT", "\xEF\xBB\xBF$KVN-EM\nText\n");
  signatures = {{"SIGNATUR A", {"Gr\x81\xE1"}}};
  Finish(Input(MailType::Echomail));
  EXPECT_EQ(Message(), "\xEF\xBB\xBFText\nGr\xC3\xBC\xC3\x9F\n... *Carpe diem*");
}

TEST_F(FinishMessageTest, Utf8NetmailGetsAUtf8OriginLine) {
  settings.TagHighLight = false;
  origins = {"Punkt \x84"};
  test::WriteFile(message_dir / "MSG.TXT", "$KVN-NM\n\xE2\x80\x9EHallo\xE2\x80\x9C\n");
  Finish(Input(MailType::Netmail));
  EXPECT_EQ(Message(),
            "\xE2\x80\x9EHallo\xE2\x80\x9C\nGruss\nHans\n... Carpe diem\n"
            " * Origin: Punkt \xC3\xA4 (2:2457/400.12)\n");
}

TEST_F(FinishMessageTest, MissingMessageIsReturnedAndNothingIsWritten) {
  const IoStatus written = FinishMessage(Input(MailType::Echomail), clock, stardate);
  EXPECT_EQ(written.error, kDosFileNotFound);
  EXPECT_EQ(FormatRuntimeError(written), "Laufzeitfehler 2: Datei nicht gefunden: " +
                                             message_dir.path() + "MSG.TXT (beim Öffnen)");
  EXPECT_FALSE(test::Exists(host / "ORIGIN.KVN"));
  EXPECT_TRUE(Names(message_dir.path()).empty());
}

// In a death test's child: the writer's failure ends the child as it ends the program,
// its report on standard error and its number as the exit code.
[[noreturn]] void FinishAndExit(const FinishInput& input, const Clock& clock, Stardate& stardate) {
  const IoStatus written = FinishMessage(input, clock, stardate);
  if (!written.ok()) std::cerr << FormatRuntimeError(written);
  // _Exit skips exit handlers and flushing, which loses nothing here as std::cerr writes out at
  // once. An exit code keeps 8 bits, enough for the numbers the tests expect: 5 and 101.
  std::_Exit(written.error);
}

// No file may grow beyond 1000 bytes in the child, so the finished message cannot be
// written.
[[noreturn]] void FinishUnderSizeLimit(const FinishInput& input, const Clock& clock,
                                       Stardate& stardate) {
  // By default SIGXFSZ would kill the child at the limit; ignored, it lets the write fail with an
  // error that the writer can return. The limit binds the child alone, so the parent can go on
  // writing files.
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  FinishAndExit(input, clock, stardate);
}

TEST_F(FinishMessageTest, FailedWriteLeavesTheMessageAsTheHostWroteIt) {
  std::string original = "$KVN-NM /PM/SYSOP\r\n";
  // 30 lines of 62 bytes make a body of 1860 bytes, well past the limit of 1000, so the finished
  // message cannot fit.
  for (int i = 0; i < 30; ++i) original += std::string(60, 'x') + "\r\n";
  test::WriteFile(message_dir / "MSG.TXT", original);
  EXPECT_EXIT(FinishUnderSizeLimit(Input(MailType::Netmail), clock, stardate),
              ::testing::ExitedWithCode(kDosWriteError), "Laufzeitfehler 101: Schreibfehler");
  EXPECT_EQ(Message(), original);
  EXPECT_EQ(Names(message_dir.path()), std::vector<std::string>{"MSG.TXT"});
}

// In the child as user `uid`, who may write the message file and its
// directory (sticky, as /tmp is) but not rename over a file of another user there: the
// message is complete and ORIGIN.KVN replaced when the message's rename fails.
[[noreturn]] void FinishAsUser(uid_t uid, const FinishInput& input, const Clock& clock,
                               Stardate& stardate) {
  // The group goes first: once setuid has given up root, setgid would be refused. 90 differs from
  // the expected exit code, so a failed switch fails the test.
  if (::setgid(uid) != 0 || ::setuid(uid) != 0) std::_Exit(90);
  FinishAndExit(input, clock, stardate);
}

TEST_F(FinishMessageTest, AMessageThatCannotBeRenamedTakesTheNewOriginBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "braucht root (zwei weitere Benutzer)";
  const std::string original = "$KVN-EM /ECHO/TEST\r\nHallo\r\n";
  const std::string message = message_dir / "MSG.TXT";
  ::chmod(message_dir.path().c_str(), 01777);
  ::chmod(host.path().c_str(), 0777);
  for (const bool had_origin : {true, false}) {
    SCOPED_TRACE(had_origin ? "old ORIGIN.KVN" : "no ORIGIN.KVN");
    test::WriteFile(message, original);
    // The message belongs to 12345 and its directory to root, while the child runs as 12346. In a
    // sticky directory an ordinary user may replace a file only as its owner or the directory's,
    // so mode 0666 lets the child write the message but the rename over it fails.
    ASSERT_EQ(::chown(message.c_str(), 12345, 12345), 0);
    ::chmod(message.c_str(), 0666);
    const std::string origin = host / "ORIGIN.KVN";
    ::unlink(origin.c_str());
    if (had_origin) {
      test::WriteFile(origin, "Alte Origin\r\n");
      // The child's user owns the old ORIGIN.KVN and the host directory is not sticky, so
      // replacing it works and really has to be undone.
      ASSERT_EQ(::chown(origin.c_str(), 12346, 12346), 0);
    }
    EXPECT_EXIT(FinishAsUser(12346, Input(MailType::Echomail), clock, stardate),
                ::testing::ExitedWithCode(kDosAccessDenied),
                "Laufzeitfehler 5: Zugriff verweigert: " + message + " \\(beim Umbenennen\\)");
    EXPECT_EQ(Message(), original);
    if (had_origin) {
      EXPECT_EQ(test::ReadFile(origin), "Alte Origin\r\n");
      EXPECT_EQ(Names(host.path()), (std::vector<std::string>{"ORIGIN.KVN", "POINT.BFG"}));
    } else {
      // With no old file to put back, undoing means removing the new one.
      EXPECT_EQ(Names(host.path()), std::vector<std::string>{"POINT.BFG"});
    }
    EXPECT_EQ(Names(message_dir.path()), std::vector<std::string>{"MSG.TXT"});
  }
}

}  // namespace
}  // namespace kvn

// The text the writer produces, without files: the copied body, the tagline line and
// the appended lines.
#include <gtest/gtest.h>

#include "finish/finish_message.h"

namespace kvn {
namespace {

// A fixed text in place of a computed stardate makes an expansion easy to see and needs no clock.
std::string Sd() {
  return "[SD]";
}

TEST(MessageBodyTest, Copy) {
  const std::string long_line(300, 'L');
  // A marker line is dropped, but its line end is kept for a last line that has none:
  // "$KVN-NM\nA\r\nB" gives "A\r\nB\n". $STARDATE is expanded from the second line on, in small or
  // capital letters, and of two on one line just the first; an unmarked first line keeps its text.
  struct Case {
    const char* what;
    std::string original;
    std::string copied;
  } cases[] = {
      {"marker line dropped", "$KVN-NM /PM/SYSOP\r\nHallo\r\n", "Hallo\r\n"},
      {"marker in small letters dropped", "$kvn-em /ECHO/X\r\nA\r\n", "A\r\n"},
      {"first line without marker kept", "Kein Marker\r\nA\r\n", "Kein Marker\r\nA\r\n"},
      {"stardate in the first line stays", "Datum $STARDATE\r\nA\r\n", "Datum $STARDATE\r\nA\r\n"},
      {"later lines: first occurrence only", "$KVN-EM\r\nSD: $stardate $STARDATE\r\n",
       "SD: [SD] $STARDATE\r\n"},
      {"long lines copied whole", "$KVN-EM\r\n" + long_line + "\r\n", long_line + "\r\n"},
      {"an expanded line is kept whole", "$KVN-EM\r\n$STARDATE" + long_line + "\r\n",
       "[SD]" + long_line + "\r\n"},
      {"a macro beyond the 255th character is expanded",
       "$KVN-EM\r\n" + long_line + "$STARDATE!\r\n", long_line + "[SD]!\r\n"},
      {"empty lines kept, final line end added", "$KVN-NM\r\nA\r\n\r\nB", "A\r\n\r\nB\r\n"},
      {"every line keeps its own line end", "$KVN-NM\nA\nB\rC\r\nD\n", "A\nB\rC\r\nD\n"},
      {"a first line without marker keeps its end", "Kein Marker\nA\r\n", "Kein Marker\nA\r\n"},
      {"an expanded line keeps its end", "$KVN-NM\rSD $STARDATE\rB\r", "SD [SD]\rB\r"},
      {"a last line without end gets the first line's", "$KVN-NM\nA\r\nB", "A\r\nB\n"},
      {"a last line cut by Ctrl-Z gets the first line's", "$KVN-NM\rA\x1a\r\n", "A\r"},
      {"bytes of every kind stay", "$KVN-NM\n\t\x84\xC3\xA4\x01 \n", "\t\x84\xC3\xA4\x01 \n"},
      {"Ctrl-Z ends the text",
       "$KVN-NM\r\nA\r\n\x1a"
       "B\r\n",
       "A\r\n"},
      {"marker only", "$KVN-NM\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyMessageBody(c.original, Sd), c.copied) << c.what;
}

// CR LF is the fallback when the first line has no end. That includes "$KVN-NM\x1a\n", where
// Ctrl-Z ends the text before the LF is reached. An empty first line still counts: "\nA\r\n" gives
// LF.
TEST(MessageBodyTest, LineEndOfTheFirstLine) {
  const struct {
    const char* original;
    const char* end;
  } cases[] = {
      {"$KVN-NM\r\nA\n", "\r\n"}, {"$KVN-NM\nA\r\n", "\n"},  {"$KVN-NM\rA\n", "\r"},
      {"$KVN-NM", "\r\n"},        {"$KVN-NM\x1a\n", "\r\n"}, {"", "\r\n"},
      {"\nA\r\n", "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageLineEnd(c.original), c.end) << c.original;
}

// Highlighting needs the switch on, a HighChar and a tagline that is not empty. A character of the
// exclusion set at the end of the tagline turns it off ("Ende-"), while one inside does not
// ("Mit-te" becomes "*Mit-te*").
TEST(TaglineLineTest, Highlight) {
  struct Case {
    const char* tagline;
    bool highlight;
    const char* high_char;
    const char* line;
  } cases[] = {
      {"Hallo", true, "*", "... *Hallo*"},   {"(Zitat)", true, "*", "... (Zitat)"},
      {"Zitat)", true, "*", "... Zitat)"},   {"Ende-", true, "*", "... Ende-"},
      {"Mit-te", true, "*", "... *Mit-te*"}, {"", true, "*", "... "},
      {"Hallo", false, "*", "... Hallo"},    {"Hallo", true, "", "... Hallo"},
      {"Hallo", true, "~", "... ~Hallo~"},
  };
  for (const auto& c : cases) {
    Settings settings;  // the default exclusion set ()[]/\<>;*-
    settings.TagHighLight = c.highlight;
    settings.HighChar = c.high_char;
    EXPECT_EQ(TaglineLine(c.tagline, settings), c.line) << c.tagline;
  }
}

struct Lists {
  SignatureList signatures{{"SIGNATUR A", {"Gruss", "Hans"}}};
  EntryList taglines{"Carpe diem"};
  EntryList origins{"Mein Point"};
};

// Stores the addresses of its arguments, so both must be variables that outlive the result, not
// temporaries. The paths stay unset: AppendedLines gets the box address from its callback.
FinishInput InputFor(const Lists& lists, const Settings& settings, MailType type) {
  FinishInput input;
  input.signatures = &lists.signatures;
  input.signature_index = 0;
  input.taglines = &lists.taglines;
  input.tagline_index = 0;
  input.origins = &lists.origins;
  input.origin_index = 0;
  input.mail_type = type;
  input.settings = &settings;
  return input;
}

// The leading space belongs to the suffix; "Mein Point" and this text are joined without anything
// between them.
std::string Box() {
  return " (9:999/99.5)";
}

// Every row of the table of appended lines, each with InsertLine off and on; "{B}"
// stands for the blank line that InsertLine puts before the tagline line.
TEST(AppendedLinesTest, TableRows) {
  const std::string sig = "Gruss\r\nHans\r\n";
  const std::string tag = "... Carpe diem";
  const std::string origin = " * Origin: Mein Point (9:999/99.5)";
  // Netmail without a tagline has a blank line after the signature whatever FreeLine is. With a
  // tagline, FreeLine adds one line end after it; echomail otherwise ends right after the tagline
  // text, without a line end. SetNMOrigin has no effect on echomail.
  struct Row {
    MailType type;
    bool use_tagline, free_line, nm_origin;
    std::string tail;
  } rows[] = {
      {MailType::Netmail, false, false, false, sig + "\r\n"},
      {MailType::Netmail, false, true, false, sig + "\r\n"},
      {MailType::Netmail, false, false, true, sig + "\r\n" + origin + "\r\n"},
      {MailType::Netmail, false, true, true, sig + "\r\n" + origin + "\r\n"},
      {MailType::Netmail, true, false, false, sig + "{B}" + tag + "\r\n"},
      {MailType::Netmail, true, true, false, sig + "{B}" + tag + "\r\n\r\n"},
      {MailType::Netmail, true, false, true, sig + "{B}" + tag + "\r\n" + origin + "\r\n"},
      {MailType::Netmail, true, true, true, sig + "{B}" + tag + "\r\n\r\n" + origin + "\r\n"},
      {MailType::Echomail, false, false, false, sig},
      {MailType::Echomail, false, true, true, sig},
      {MailType::Echomail, true, false, false, sig + "{B}" + tag},
      {MailType::Echomail, true, false, true, sig + "{B}" + tag},
      {MailType::Echomail, true, true, false, sig + "{B}" + tag + "\r\n"},
      {MailType::Echomail, true, true, true, sig + "{B}" + tag + "\r\n"},
  };
  const Lists lists;
  for (const auto& row : rows) {
    for (bool insert_line : {false, true}) {
      Settings settings;
      settings.UseTagLine = row.use_tagline;
      settings.FreeLine = row.free_line;
      settings.SetNMOrigin = row.nm_origin;
      settings.InsertLine = insert_line;
      std::string expected = row.tail;
      // InsertLine's blank line is a space and CR LF, not a bare CR LF. Rows without a tagline
      // have no "{B}", so for them both settings of InsertLine must give the same text.
      if (auto b = expected.find("{B}"); b != std::string::npos)
        expected.replace(b, 3, insert_line ? " \r\n" : "");
      EXPECT_EQ(AppendedLines(InputFor(lists, settings, row.type), Box), expected)
          << (row.type == MailType::Netmail ? "netmail" : "echomail")
          << " UseTagLine=" << row.use_tagline << " FreeLine=" << row.free_line
          << " SetNMOrigin=" << row.nm_origin << " InsertLine=" << insert_line;
    }
  }
}

// Sets the options by hand, so that the result does not hang on their defaults. With InsertLine
// and FreeLine off, the tagline line sits directly between the signature and the origin line.
TEST(AppendedLinesTest, WorkedNetmailExample) {
  const Lists lists;
  Settings settings;
  settings.UseTagLine = true;
  settings.InsertLine = false;
  settings.TagHighLight = true;
  settings.HighChar = "*";
  settings.FreeLine = false;
  settings.SetNMOrigin = true;
  EXPECT_EQ(AppendedLines(InputFor(lists, settings, MailType::Netmail), Box),
            "Gruss\r\nHans\r\n... *Carpe diem*\r\n * Origin: Mein Point (9:999/99.5)\r\n");
}

TEST(AppendedLinesTest, MissingChoicesLeaveTheirPieceOut) {
  const Lists lists;
  const SignatureList no_blocks;
  const EntryList no_entries;
  Settings settings;
  settings.UseTagLine = true;
  settings.InsertLine = true;
  settings.FreeLine = true;
  settings.SetNMOrigin = true;
  struct Case {
    const char* what;
    // A lambda without captures converts to this plain function pointer; that is why the empty
    // lists arrive as parameters.
    void (*change)(FinishInput&, const SignatureList&, const EntryList&);
    std::string tail;
  } cases[] = {
      {"empty signature list",
       [](FinishInput& in, const SignatureList& none, const EntryList&) {
         // An empty list has no entry to choose, so the index is reset along with it; the next
         // case keeps the list and gives index 1 where 0 is the one valid index.
         in.signatures = &none;
         in.signature_index.reset();
       },
       " \r\n... Carpe diem\r\n\r\n * Origin: Mein Point (9:999/99.5)\r\n"},
      {"signature index beyond the list",
       [](FinishInput& in, const SignatureList&, const EntryList&) { in.signature_index = 1; },
       " \r\n... Carpe diem\r\n\r\n * Origin: Mein Point (9:999/99.5)\r\n"},
      {"empty tagline list: no blank line either",
       [](FinishInput& in, const SignatureList&, const EntryList& none) {
         // Without a tagline the InsertLine line goes as well, and what is left matches a netmail
         // with UseTagLine off: a blank line, then the origin line.
         in.taglines = &none;
         in.tagline_index.reset();
       },
       "Gruss\r\nHans\r\n\r\n * Origin: Mein Point (9:999/99.5)\r\n"},
      {"no origin list",
       [](FinishInput& in, const SignatureList&, const EntryList&) { in.origins = nullptr; },
       "Gruss\r\nHans\r\n \r\n... Carpe diem\r\n\r\n"},
      {"empty origin list",
       [](FinishInput& in, const SignatureList&, const EntryList& none) {
         in.origins = &none;
         in.origin_index.reset();
       },
       "Gruss\r\nHans\r\n \r\n... Carpe diem\r\n\r\n"},
  };
  for (const auto& c : cases) {
    FinishInput input = InputFor(lists, settings, MailType::Netmail);
    c.change(input, no_blocks, no_entries);
    // Counts the calls: the address is asked for once when an origin line is written and not at
    // all otherwise.
    int box_calls = 0;
    const std::string tail = AppendedLines(input, [&] {
      ++box_calls;
      return Box();
    });
    EXPECT_EQ(tail, c.tail) << c.what;
    EXPECT_EQ(box_calls, tail.find("Origin") == std::string::npos ? 0 : 1) << c.what;
  }
}

// 300 lines would show up a count cut to one byte. The 299 lines of one space must come out as "
// \r\n", neither trimmed nor skipped, and with UseTagLine off nothing follows the last line end.
TEST(AppendedLinesTest, SignatureLinesAllWritten) {
  Lists lists;
  std::vector<std::string> lines(300, " ");
  lines.back() = "letzte";
  lists.signatures[0].lines = TextRun(lines);
  Settings settings;
  settings.UseTagLine = false;
  std::string expected;
  for (int i = 0; i < 299; ++i) expected += " \r\n";
  expected += "letzte\r\n";
  EXPECT_EQ(AppendedLines(InputFor(lists, settings, MailType::Echomail), Box), expected);
}

}  // namespace
}  // namespace kvn

/*
 * Checks how signature text becomes a list of named blocks and which file that text is read from.
 * The parse tests pass whole file contents as strings, with a callback that supplies the stardate,
 * so neither disk nor clock plays a part; the load tests put real files into a temporary
 * directory. Comparisons of whole lists go through Blocks(), which copies a parsed list into plain
 * structs that can be written as literals, compared and printed.
 */
#include "resources/signatures.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using Lines = std::vector<std::string>;
struct Block {
  std::string name;
  Lines lines;
};

std::vector<Block> Blocks(const SignatureList& list) {
  std::vector<Block> out;
  for (const auto& b : list) out.push_back({b.name, Lines(b.lines.begin(), b.lines.end())});
  return out;
}

// EXPECT_EQ on two vectors of Block needs this. It sits in the namespace of Block so that
// argument-dependent lookup finds it from inside the library templates.
bool operator==(const Block& a, const Block& b) {
  return a.name == b.name && a.lines == b.lines;
}

// gtest finds this by the same lookup; without it a failure would show raw bytes. The quotes make
// a line of one blank visible.
void PrintTo(const Block& b, std::ostream* os) {
  *os << "{\"" << b.name << "\":";
  for (const auto& l : b.lines) *os << " \"" << l << "\"";
  *os << "}";
}

// The name is characters 2 to 16 of the header line, wherever the marker stands: "#SIGNATUR
// Privat1234" gives the 15 characters "SIGNATUR Privat", and "x #SIGNATUR" loses its x and keeps
// the leading blank. A header at the end of the text gives one blank line, while a header directly
// followed by the end marker gives no lines.
TEST(SignatureParseTest, FileForms) {
  // The last rows probe the 255-character mark. 246 characters plus the 9 of $STARDATE end exactly
  // there and 250 plus 9 go past it, yet both expand; a #SIGNATUR starting at character 262 opens
  // no block.
  const std::string long_line(300, 'x');
  struct Case {
    const char* what;
    std::string text;
    std::vector<Block> expected;
  } cases[] = {
      {"bare header", "#SIGNATUR\r\nGruss\r\n#END\r\n", {{"SIGNATUR", {"Gruss"}}}},
      {"small letters", "#signatur\r\nA\r\n#end\r\n", {{"signatur", {"A"}}}},
      {"named", "#SIGNATUR Privat\r\nA\r\n#END\r\n", {{"SIGNATUR Privat", {"A"}}}},
      {"marker inside the line", "x #SIGNATUR\r\nA\r\n", {{" #SIGNATUR", {"A"}}}},
      {"20-character header gives characters 2 to 16",
       "#SIGNATUR Privat1234\r\nA\r\n",
       {{"SIGNATUR Privat", {"A"}}}},
      {"hash, blank, word is no header", "# SIGNATUR\r\nA\r\n#END\r\n", {}},
      {"no header at all", "just a comment\r\n", {}},
      {"empty file", "", {}},
      {"block without end", "#SIGNATUR A\r\nl1\r\nl2\r\n", {{"SIGNATUR A", {"l1", "l2"}}}},
      {"end inside a line", "#SIGNATUR A\r\nl1\r\nx #end y\r\nafter\r\n", {{"SIGNATUR A", {"l1"}}}},
      {"header followed by end", "#SIGNATUR A\r\n#END\r\n", {{"SIGNATUR A", {}}}},
      {"empty line is one blank",
       "#SIGNATUR A\r\nl1\r\n\r\nl2\r\n#END\r\n",
       {{"SIGNATUR A", {"l1", " ", "l2"}}}},
      {"header on the last line", "#SIGNATUR A\r\n", {{"SIGNATUR A", {" "}}}},
      {"header on the last line without line end", "#SIGNATUR A", {{"SIGNATUR A", {" "}}}},
      {"second header inside a block is content",
       "#SIGNATUR A\r\n#SIGNATUR B\r\n#END\r\n",
       {{"SIGNATUR A", {"#SIGNATUR B"}}}},
      {"comments between blocks, equal names kept in order",
       "intro\r\n#SIGNATUR X\r\n1\r\n#END\r\nbetween\r\n#SIGNATUR X\r\n2\r\n#END\r\ntail\r\n",
       {{"SIGNATUR X", {"1"}}, {"SIGNATUR X", {"2"}}}},
      {"stardate twice, first replaced",
       "#SIGNATUR A\r\n$STARDATE $STARDATE\r\n",
       {{"SIGNATUR A", {"[SD] $STARDATE"}}}},
      {"stardate in small letters, alone on its line",
       "#SIGNATUR A\r\n$stardate\r\n",
       {{"SIGNATUR A", {"[SD]"}}}},
      {"LF line ends", "#SIGNATUR A\nl1\n#END\n", {{"SIGNATUR A", {"l1"}}}},
      {"long line kept whole",
       "#SIGNATUR A\r\n" + long_line + "\r\n",
       {{"SIGNATUR A", {long_line}}}},
      {"macro at the very end of a 255-character line",
       "#SIGNATUR A\r\n" + std::string(246, 'y') + "$STARDATE\r\n",
       {{"SIGNATUR A", {std::string(246, 'y') + "[SD]"}}}},
      {"macro beyond the 255th character expanded",
       "#SIGNATUR A\r\n" + std::string(250, 'y') + "$STARDATE\r\n",
       {{"SIGNATUR A", {std::string(250, 'y') + "[SD]"}}}},
      {"header beyond the 255 characters of a comment line is none",
       "#" + std::string(260, 'c') + "#SIGNATUR\r\nA\r\n",
       {}},
  };
  for (const auto& c : cases) {
    const auto list = ParseSignatures(c.text, [] { return std::string("[SD]"); });
    // The loop goes on after a mismatch, so the message has to name the row.
    EXPECT_EQ(Blocks(list), c.expected) << c.what;
  }
}

// The signature list shows the header after its word SIGNATUR, blanks and tabs skipped,
// whole; with nothing after the word it shows the name.
TEST(SignatureParseTest, ListTextIsTheHeaderAfterSignatur) {
  // Unlike the name, the list text is not cut to 15 characters. Skipping stops at the first
  // character that is neither blank nor tab, so a tab further on stays.
  struct Case {
    const char* what;
    std::string header;
    std::string list_text;
  } cases[] = {
      {"named", "#SIGNATUR Privat", "Privat"},
      {"blanks skipped, the rest whole", "#SIGNATUR   Privat und lang erst recht",
       "Privat und lang erst recht"},
      {"a tab skipped like a blank", "#SIGNATUR\tPrivat", "Privat"},
      {"tabs and blanks mixed", "#SIGNATUR \t \tPrivat\tund mehr", "Privat\tund mehr"},
      {"any case", "#signatur Kurz", "Kurz"},
      {"glued to the word", "#SIGNATURKurz", "Kurz"},
      {"marker inside the line", "x #SIGNATUR Mitte", "Mitte"},
      {"nothing after the word: the name", "#SIGNATUR", "SIGNATUR"},
      {"only blanks after it: the name", "#SIGNATUR   ", "SIGNATUR   "},
      {"only a tab after it: the name", "#SIGNATUR\t", "SIGNATUR\t"},
  };
  for (const Case& c : cases) {
    const SignatureList list = ParseSignatures(c.header + "\r\nA\r\n", [] { return "x"; });
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(ListText(list[0]), c.list_text) << c.what;
  }
  // The default block's name lacks the word SIGNATUR and is shown unchanged.
  EXPECT_EQ(ListText(DefaultSignatures()[0]), "# No File #");
}

// A line that the stardate leaves empty still keeps its place.
TEST(SignatureParseTest, AnEmptyStardateLeavesABlank) {
  const SignatureList list =
      ParseSignatures("#SIGNATUR A\r\n$STARDATE\r\n\r\nx\r\n#END\r\n", [] { return ""; });
  ASSERT_EQ(list.size(), 1u);
  // The first blank comes from the macro line that expanded to nothing, the second from the empty
  // line in the text.
  EXPECT_EQ(list[0].lines, (std::vector<std::string>{" ", " ", "x"}));
}

// Both stages pass 255 characters: 240 + 9 + 30 = 279 in the text, 240 + 20 + 30 = 290 once
// expanded.
TEST(SignatureParseTest, ExpandedLineKeptWhole) {
  const auto list = ParseSignatures(
      "#SIGNATUR A\r\n" + std::string(240, 'y') + "$STARDATE" + std::string(30, 'z') + "\r\n",
      [] { return std::string(20, 's'); });
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].lines,
            Lines{std::string(240, 'y') + std::string(20, 's') + std::string(30, 'z')});
}

TEST(SignatureParseTest, StardateAskedOncePerMacroLine) {
  int calls = 0;
  ParseSignatures("#SIGNATUR A\r\n$STARDATE\r\nplain\r\nx $stardate $stardate\r\n#END\r\n",
                  [&] { return std::to_string(++calls); });
  // Two of the three lines hold the macro. The last one holds it twice, but just the first
  // occurrence is replaced, so it asks once.
  EXPECT_EQ(calls, 2);
}

TEST(SignatureLoadTest, MailTypeChoosesTheFileCaseBlind) {
  test::TempDir dir;
  test::WriteFile(dir / "kelvan.nms", "#SIGNATUR Netz\r\nN\r\n");
  test::WriteFile(dir / "KELVAN.SIG", "#SIGNATUR Echo\r\nE\r\n");
  Settings settings;
  auto none = [] { return std::string(); };
  EXPECT_EQ(Blocks(LoadSignatures(dir.path(), settings, MailType::Netmail, none)),
            (std::vector<Block>{{"SIGNATUR Netz", {"N"}}}));
  EXPECT_EQ(Blocks(LoadSignatures(dir.path(), settings, MailType::Echomail, none)),
            (std::vector<Block>{{"SIGNATUR Echo", {"E"}}}));
}

TEST(SignatureLoadTest, MissingFileGivesTheDefaultAndCreatesNothing) {
  test::TempDir dir;
  const auto list =
      LoadSignatures(dir.path(), Settings{}, MailType::Echomail, [] { return std::string(); });
  EXPECT_EQ(Blocks(list),
            (std::vector<Block>{
                {"# No File #", {"** Beispielsignatur erstellt von Kelvane v1.52 Pro **"}}}));
  EXPECT_FALSE(test::Exists(dir / "KELVAN.SIG"));
}

TEST(SignatureLoadTest, UnreadableFileGivesAnEmptyList) {
  test::TempDir dir;
  // A directory under the file's name exists but cannot be read as a file, and that holds for root
  // too, unlike permission bits. The result is an empty list, not the default that a missing file
  // gives.
  ASSERT_EQ(mkdir((dir / "KELVAN.SIG").c_str(), 0755), 0);
  EXPECT_TRUE(LoadSignatures(dir.path(), Settings{}, MailType::Echomail, [] {
                return std::string();
              }).empty());
}

}  // namespace
}  // namespace kvn

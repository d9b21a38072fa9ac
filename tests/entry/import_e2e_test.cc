// The real kelvan importing taglines and origins: Debian's German fortunes, small fortune
// files and lists, the report, --max-length, --dry-run and the failures.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// The path of an installed package. Where it is missing, the test that imports it first fails with
// a hint instead of being skipped.
constexpr const char* kFortunesDe = "/usr/share/games/fortunes/de";

// The list that an import writes stays in the program directory until the test ends. Later runs in
// the same test therefore count its entries as present, unless the test removes the file in
// between.
class ImportTest : public ::testing::Test {
 protected:
  // Kept apart from Kelvan() so that a test can change the options, such as the file size limit,
  // before the run.
  RunOptions Options(std::vector<std::string> args) {
    return test::IsolatedRun(std::move(args), program_dir_.path(), home_.path(), work_.path());
  }
  test::RunResult Kelvan(std::vector<std::string> args) {
    return RunProgram(test::BuiltProgram("kelvan"), Options(std::move(args)));
  }
  // The report without the lines naming skipped files.
  static std::string Report(const std::string& out) {
    std::istringstream in(out);
    std::string line, report;
    while (std::getline(in, line))
      if (line.rfind("Übersprungen", 0) != 0) report += line + "\n";
    return report;
  }

  TempDir program_dir_, home_, work_;
};

// Takes only what ends in CR LF: "a\r\nb" gives just "a", and a lone LF stays inside its line. A
// list with wrong line ends therefore yields too few lines, which the comparison with the reported
// count brings to light.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

TEST_F(ImportTest, GermanFortunesOnceAndNoMore) {
  ASSERT_TRUE(test::Exists(std::string(kFortunesDe) + "/bahnhof"))
      << "scripts/install-deps.sh installs fortunes-de";
  // No list exists yet, so the number reported as new must equal the number of lines in the file.
  const auto first = Kelvan({"--import-taglines", kFortunesDe});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::string tag = test::ReadFile(program_dir_ / "KELVAN.TAG");
  const std::vector<std::string> lines = CrLfLines(tag);
  EXPECT_GT(lines.size(), 2000u);
  std::set<std::string> seen;
  for (const std::string& line : lines) {
    // size() counts bytes, and a character takes at least one, so no line has more than 75
    // characters either.
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_FALSE(line.empty());
    // insert() reports false in second if the line is already in the set.
    EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
  }
  EXPECT_NE(first.out.find("Neu: " + std::to_string(lines.size()) + "\n"), std::string::npos)
      << first.out;

  const auto second = Kelvan({"--import-taglines", kFortunesDe});
  ASSERT_EQ(second.exit_code, 0) << second.err;
  // The line feed in front ties the match to the start of a line.
  EXPECT_NE(second.out.find("\nNeu: 0\n"), std::string::npos) << second.out;
  EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"), tag);
}

// The regular files of `dir` that are no symbolic links, in byte order.
std::vector<std::string> RealFilesOf(const std::string& dir) {
  std::vector<std::string> files;
  // is_regular_file() follows links, so a link to a file would pass without the first check. Hard
  // links cannot be told apart this way and would both be listed; that is why the first case below
  // names its files by hand. The iterator has no fixed order, hence the sort.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (!e.is_symlink() && e.is_regular_file()) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A file reached by a second name (a link beside it, a hard link, a link to a data file
// of the program that reads the fortunes) is met once: a directory reports and imports
// what its real files alone give.
TEST_F(ImportTest, ADirectoryCountsEachFileOnce) {
  // Outside the imported directory, so a.dat below is a link whose target the directory itself
  // does not hold.
  TempDir elsewhere;
  const std::string dir = work_ / "spr";
  std::filesystem::create_directory(dir);
  test::WriteFile(dir + "/a", "Eins\n%\nZwei\n");
  test::WriteFile(dir + "/b", "Drei\n");
  // The length is given because the data starts with a zero byte, which would end a plain C string
  // at once.
  test::WriteFile(dir + "/b.dat", std::string("\0\0\0\x02", 4));
  test::WriteFile(elsewhere / "a.dat", std::string("\0\0\0\x05", 4));
  // A relative target is resolved from the link's own directory, so this leads to the "a" beside
  // it.
  std::filesystem::create_symlink("a", dir + "/a.u8");
  std::filesystem::create_symlink(dir + "/b", dir + "/c");
  // Both names are equal here: d is a regular file and no link, and only the identity of the file
  // shows that b was already read.
  std::filesystem::create_hard_link(dir + "/b", dir + "/d");
  std::filesystem::create_symlink("b.dat", dir + "/e.dat");
  std::filesystem::create_symlink(elsewhere / "a.dat", dir + "/a.dat");

  struct Case {
    const char* what;
    std::string dir;
    std::vector<std::string> real_files;
  } cases[] = {
      {"links and a hard link", dir, {dir + "/a", dir + "/b", dir + "/b.dat"}},
      {"Debian's fortunes-de", kFortunesDe, RealFilesOf(kFortunesDe)},
  };
  // Each case imports twice from the same empty start: first the real files by name as the
  // measure, then the directory. The whole output is compared, including the lines about skipped
  // files, so the order of the names counts as well.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--import-taglines"};
    args.insert(args.end(), c.real_files.begin(), c.real_files.end());
    const auto alone = Kelvan(args);
    ASSERT_EQ(alone.exit_code, 0) << alone.err;
    const std::string alone_tag = test::ReadFile(program_dir_ / "KELVAN.TAG");
    // Otherwise the second run would find its entries present and report none as new.
    std::filesystem::remove(program_dir_ / "KELVAN.TAG");
    const auto whole = Kelvan({"--import-taglines", c.dir});
    ASSERT_EQ(whole.exit_code, 0) << whole.err;
    EXPECT_EQ(whole.out, alone.out) << c.what;
    EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"), alone_tag) << c.what;
    std::filesystem::remove(program_dir_ / "KELVAN.TAG");
  }
  // The same file named twice is read once as well.
  const auto twice = Kelvan({"--import-taglines", dir + "/b", dir + "/c", dir + "/b"});
  // b, the link c and b again are one file with the single entry "Drei", so the report uses the
  // singular "Datei".
  EXPECT_EQ(twice.out.substr(0, twice.out.find('\n')), "Gelesen: 1 Einträge aus 1 Datei");
}

// Of six entries, two are present: "Alt" in the target, and the proverb in the second list, which
// the first has just brought. The 90 letters are too long and three are new, so 2 + 1 + 3 = 6. The
// one with replaced characters is "Zitat", whose typographic quotes became plain ones.
TEST_F(ImportTest, ReportsAndKeepsTheTargetsEncoding) {
  // The line break and the tabs before the dashes shrink to one blank. That makes this entry equal
  // to the proverb in liste.txt.
  test::WriteFile(work_ / "sprueche",
                  "Eile mit Weile.\n\t\t-- Sprichwort\n%\n\xE2\x80\x9EZitat\xE2\x80\x9C\n%\n" +
                      std::string(90, 'l') + "\n%\nAlt\n");
  // CP437 bytes for "ü" and "ß". The literal is split because a hex escape takes in each hex digit
  // that follows, so the "e" would become part of the number.
  test::WriteFile(work_ / "liste.txt",
                  "Gr\x81\xE1"
                  "e\r\nEile mit Weile. -- Sprichwort\r\n");
  // The byte order mark marks the target as UTF-8. It has to survive at the start only, and the
  // new lines take on UTF-8 and the LF of the old one.
  test::WriteFile(program_dir_ / "KELVAN.ORG",
                  "\xEF\xBB\xBF"
                  "Alt\n");
  const auto r = Kelvan({"--import-origins", work_ / "sprueche", work_ / "liste.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Gelesen: 6 Einträge aus 2 Dateien\n"
            "Neu: 3\n"
            "Schon vorhanden: 2\n"
            "Zu lang (über 80 Zeichen): 1\n"
            "Neue mit ersetzten Zeichen: 1\n"
            "Ziel: " +
                program_dir_ / "KELVAN.ORG" + "\n");
  EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.ORG"),
            "\xEF\xBB\xBF"
            "Alt\nEile mit Weile. -- Sprichwort\n\"Zitat\"\nGr\xC3\xBC\xC3\x9F"
            "e\n");
}

// A list of plain ASCII is read as CP437; written on Linux, it keeps its LF.
TEST_F(ImportTest, APlainTargetKeepsItsLineEnds) {
  test::WriteFile(work_ / "neu.txt", "Neu\r\n");
  // The input has CR LF in each round, so the line end of the new entry can only come from the
  // target.
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    test::WriteFile(program_dir_ / "KELVAN.TAG", "Alt" + end + "Mitte" + end);
    const auto r = Kelvan({"--import-taglines", work_ / "neu.txt"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"),
              "Alt" + end + "Mitte" + end + "Neu" + end);
  }
}

TEST_F(ImportTest, DirectoryMaxLengthAndDryRun) {
  test::WriteFile(work_ / "b", "Zweite Datei\n");
  test::WriteFile(work_ / "a", "Kurz\nEtwas laenger\n");
  // Not text, so it is named as skipped and left out of the count of files.
  test::WriteFile(work_ / "a.dat", std::string("\0\0\0\x02\0\0\0\x05", 8));
  // "Kurz" has 4 characters and fits; "Etwas laenger" with 13 and "Zweite Datei" with 12 are over
  // the limit of 5. That gives one new and two too long out of three.
  const auto dry = Kelvan({"--import-taglines", work_.path(), "--max-length", "5", "--dry-run"});
  ASSERT_EQ(dry.exit_code, 0) << dry.err;
  EXPECT_EQ(dry.out, "Übersprungen, keine Textdatei: " + work_ / "a.dat" +
                         "\nGelesen: 3 Einträge aus 2 Dateien\nNeu: 1\nSchon vorhanden: 0\n"
                         "Zu lang (über 5 Zeichen): 2\nNeue mit ersetzten Zeichen: 0\n"
                         "Ziel (Probelauf, nichts geschrieben): " +
                         program_dir_ / "KELVAN.TAG" + "\n");
  EXPECT_FALSE(test::Exists(program_dir_ / "KELVAN.TAG"));
  // Nothing new: no file is written, so the list keeps its default entry.
  const auto none = Kelvan({"--import-taglines", work_ / "a.dat"});
  ASSERT_EQ(none.exit_code, 0) << none.err;
  EXPECT_NE(none.out.find("\nNeu: 0\n"), std::string::npos) << none.out;
  EXPECT_FALSE(test::Exists(program_dir_ / "KELVAN.TAG"));
  const auto real = Kelvan({"--import-taglines", work_.path()});
  ASSERT_EQ(real.exit_code, 0) << real.err;
  // The trial run left no list, so this run creates it, with CR LF although the inputs have LF.
  // The entries of a come before those of b, although b was written first.
  EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"),
            "Kurz\r\nEtwas laenger\r\nZweite Datei\r\n");
}

// --charset reads the inputs in the named charset; the target keeps its own (here the
// Latin-1 that KELVAN.INI's Charset gives), "?" for what it lacks.
TEST_F(ImportTest, CharsetOfTheInputs) {
  test::WriteFile(program_dir_ / "KELVAN.INI", "Charset = Latin-1\r\n");
  test::WriteFile(program_dir_ / "KELVAN.TAG", "K\xF6ln\n");
  // In windows-1252 the bytes 84 and 93 are quotes, 96 is a dash and 80 is the euro sign. Latin-1
  // has none of them, so they become a plain quote, a hyphen and "EUR"; FC and DF mean the same in
  // both sets.
  test::WriteFile(work_ / "win.txt",
                  "\x84Gr\xFC\xDF"
                  "e\x93 \x96 \x80\n");
  // The first character is a box drawing line with no counterpart in Latin-1 and no plain
  // substitute, so it ends as "?". The "ä" becomes the single byte E4.
  test::WriteFile(work_ / "utf8.txt", "\xE2\x94\x80 Rahmen \xC3\xA4\n");
  const auto win = Kelvan({"--import-taglines", "--charset", "windows-1252", work_ / "win.txt"});
  ASSERT_EQ(win.exit_code, 0) << win.err;
  EXPECT_NE(win.out.find("\nNeu: 1\n"), std::string::npos) << win.out;
  // Here the option stands behind the file, which has to work as well.
  const auto utf8 = Kelvan({"--import-taglines", work_ / "utf8.txt", "--charset", "UTF-8"});
  ASSERT_EQ(utf8.exit_code, 0) << utf8.err;
  EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"),
            "K\xF6ln\n\"Gr\xFC\xDF"
            "e\" - EUR\n? Rahmen \xE4\n");
  const auto bad = Kelvan({"--import-taglines", "--charset", "latin-2", work_ / "win.txt"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_EQ(bad.err,
            "Fehler: --charset braucht Auto, CP437, UTF-8, Latin-1, Latin-9 oder Windows-1252\n");
}

TEST_F(ImportTest, FailuresLeaveTheTargetAsItWas) {
  test::WriteFile(program_dir_ / "KELVAN.TAG", "Alt\r\n");
  const auto missing = Kelvan({"--import-taglines", work_ / "gibt-es-nicht"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.err, "Laufzeitfehler 2: Datei nicht gefunden: " + work_ / "gibt-es-nicht" +
                             " (beim Öffnen)\n");

  std::string big;
  // Lines of 16 to 18 bytes, 3490 in all, well above the limit of 1000 set below, so writing the
  // list has to fail partway.
  for (int i = 0; i < 200; ++i) big += "Spruch Nummer " + std::to_string(i) + "\n";
  test::WriteFile(work_ / "viele", big);
  RunOptions o = Options({"--import-taglines", work_ / "viele"});
  o.file_size_limit = 1000;
  const auto full = RunProgram(test::BuiltProgram("kelvan"), o);
  EXPECT_EQ(full.exit_code, 101) << full.err;
  EXPECT_EQ(full.err.rfind("Laufzeitfehler 101: ", 0), 0u) << full.err;
  // The failed write must not cost the user the old list, neither cut short nor mixed with new
  // entries.
  EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"), "Alt\r\n");

  // "x" does not exist, yet the messages are about the options: they are checked before a file is
  // opened.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"--import-taglines"}, "Fehler: Keine Datei angegeben!\n"},
      {{"--import-taglines", "x", "--max-length", "null"},
       "Fehler: --max-length braucht eine Zahl von 1 bis 9999\n"},
      {{"--import-origins", "x", "--schnell"},
       "Unbekannte Option: --schnell (Hilfe: kelvan --help)\n"},
  };
  for (const auto& c : refused) {
    const auto r = Kelvan(c.args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(test::ReadFile(program_dir_ / "KELVAN.TAG"), "Alt\r\n");
  // A failed write must leave no temporary or half-written file beside the list.
  for (const auto& e : std::filesystem::directory_iterator(program_dir_.path()))
    EXPECT_EQ(e.path().filename(), "KELVAN.TAG");
}

}  // namespace
}  // namespace kvn

/*
 * Builds the directories and input files of a benchmark run from a seed. WriteBenchSet makes the
 * directories first, then passes one Words generator through Taglines, Origins and Signatures in
 * turn. They share its random state, so changing a size or adding a draw in one alters what is
 * generated after it. Each text is built whole in memory through AddLine before WriteFile stores
 * it. WriteBenchConfig and ResetMessage can later be called alone with the returned BenchDirs.
 */
#include "bench_data.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace kvn::bench {

namespace {

// Words as taglines use them: a few common ones, which make up a third of all words, and
// many composed of two or three syllables. CP437: \x84 ä, \x94 ö, \x81 ü, \x8e Ä,
// \x99 Ö, \x9a Ü, \xe1 ß.
constexpr std::array<std::string_view, 24> kCommonWords = {
    "Wer", "andern", "eine",  "hat",  "Point", "Box", "Mail",   "ist",
    "und", "oder",   "nicht", "doch", "immer", "nie", "der",    "die",
    "das", "ich",    "du",    "wir",  "mit",   "von", "f\x81r", "*Grins*"};
// A \x escape takes in every hex digit that follows, so a CP437 letter before a to f would need a
// split literal.
constexpr std::array<std::string_view, 32> kSyllables = {
    "ka",       "fe",    "mo",   "dem",     "nach", "richt",  "k\x94l",  "gr\x81n",
    "sch\x94n", "ber",   "dis",  "ket",     "te",   "sy",     "sop",     "brett",
    "stra",     "\x84r", "ger",  "bl\x94s", "sinn", "z\x81g", "rich",    "stern",
    "zeit",     "gru",   "\x9a", "tag",     "li",   "ne",     "gro\xe1", "wal"};

class Words {
 public:
  explicit Words(std::uint64_t seed) : engine_(seed) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

  std::string Word() {
    if (Between(0, 2) == 0) {
      return std::string(kCommonWords[static_cast<std::size_t>(
          Between(0, static_cast<int>(kCommonWords.size()) - 1))]);
    }
    std::string w;
    const int syllables = Between(2, 3);
    for (int i = 0; i < syllables; ++i) {
      w +=
          kSyllables[static_cast<std::size_t>(Between(0, static_cast<int>(kSyllables.size()) - 1))];
    }
    // There are at least two syllables, so w[0] exists. Without the cast, bytes above 127 could
    // reach toupper as negative values, which is undefined; the C locale leaves such bytes
    // unchanged.
    if (Between(0, 1) == 0)
      w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    return w;
  }

  // Words up to about `length` characters; sometimes a little more.
  std::string Sentence(int length) {
    std::string s;
    // The length is tested before a word goes on, so the result reaches at least `length` and
    // passes it by at most 15 characters, three syllables of five. For 8, "Point" is still short
    // and "Point und" ends at 9.
    while (static_cast<int>(s.size()) < length) {
      if (!s.empty()) s += ' ';
      s += Word();
    }
    return s;
  }

 private:
  std::mt19937_64 engine_;
};

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

// Creates one level only and treats an existing directory as an error, so parents must come first.
void MakeDir(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0) {
    throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
  }
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  // One check covers all steps: a failed open or write leaves the stream failed, and close flushes
  // the buffer, where a full disk may first show.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Mostly 20 to 78 characters; one line in fifty runs beyond the 80 the loader keeps.
std::string Taglines(int count, Words& words) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const int length = words.Between(0, 49) == 0 ? 120 : words.Between(20, 78);
    // Sentence gives at least `length` characters, so the cut makes the line exactly that long,
    // even in mid-word.
    AddLine(out, words.Sentence(length).substr(0, static_cast<std::size_t>(length)));
  }
  return out;
}

std::string Origins(int count, Words& words) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // The two numbers are remainder and quotient of i, so no two lines share a pair: i = 1234
    // gives 234.1.
    AddLine(out, words.Sentence(words.Between(10, 40)) + " (2:2457/" + std::to_string(i % 1000) +
                     "." + std::to_string(i / 1000) + ")");
  }
  return out;
}

// Blocks of 1 to 6 lines with comment lines between them; some lines hold the stardate
// macro, some are empty.
std::string Signatures(int count, Words& words) {
  std::string out;
  AddLine(out, "Signaturen f\x81r den Benchmark.");
  for (int i = 0; i < count; ++i) {
    AddLine(out, "#SIGNATUR " + std::to_string(i + 1) + " " + words.Sentence(8));
    // A single block gets one line without a draw, which keeps kOneLineSet at one line whatever
    // the seed.
    const int lines = count == 1 ? 1 : words.Between(1, 6);
    for (int j = 0; j < lines; ++j) {
      const int kind = words.Between(0, 9);
      if (kind == 0) {
        AddLine(out, "");
      } else if (kind == 1) {
        AddLine(out, "Sternzeit $STARDATE - " + words.Sentence(20));
      } else {
        AddLine(out, words.Sentence(words.Between(5, 70)));
      }
    }
    AddLine(out, "#END");
    if (words.Between(0, 3) == 0) AddLine(out, "Kommentar: " + words.Sentence(30));
  }
  return out;
}

std::string Macros() {
  std::string out;
  for (int i = 0; i < 50; ++i) AddLine(out, "A=/ECHO/BRETT." + std::to_string(i) + ";S=2;T=3;O=4;");
  // The same area as in the first line of Message, placed after 50 others.
  AddLine(out, "A=/ECHO/KELVANE;S=0;T=0;O=0;");
  return out;
}

std::string Message() {
  std::string out;
  // TimeFastRun takes a message that still starts with $KVN-EM as unfinished, so this line must
  // stay first.
  AddLine(out, "$KVN-EM /ECHO/KELVANE");
  AddLine(out, "Hallo zusammen,");
  AddLine(out, "");
  AddLine(out, "das ist eine Nachricht f\x81r den Benchmark.");
  AddLine(out, "");
  return out;
}

std::string_view YesNo(bool on) {
  return on ? "Yes" : "No";
}

}  // namespace

void WriteBenchConfig(const BenchDirs& dirs, const BenchConfig& config) {
  std::string ini;
  AddLine(ini, "; KELVAN.INI des interaktiven Benchmarks");
  AddLine(ini, "ShuffleEMSig = " + std::string(YesNo(config.shuffle)));
  AddLine(ini, "ShuffleTag = " + std::string(YesNo(config.shuffle)));
  AddLine(ini, "ShuffleOrg = " + std::string(YesNo(config.shuffle)));
  AddLine(ini, "MaxEMShuffle = 0");
  AddLine(ini, "FastRunEM = " + std::string(YesNo(config.fast_run)));
  AddLine(ini, "TagHighLight = Yes");
  AddLine(ini, "FreeLine = Yes");
  AddLine(ini, "SortEntries = " + std::string(YesNo(config.sort_entries)));
  AddLine(ini, "Color = 0");
  // Replaces the whole file; program_dir already ends in a slash, unlike host_dir.
  WriteFile(dirs.program_dir + "KELVAN.INI", ini);
}

// Needs host_dir to exist. The result of remove is ignored because the file may well be absent, as
// on the first call from WriteBenchSet.
void ResetMessage(const BenchDirs& dirs) {
  WriteFile(dirs.message_path, dirs.message_text);
  // ORIGIN.KVN is written by every finished echomail; a stale one would hide a failure.
  std::remove((dirs.host_dir + "/ORIGIN.KVN").c_str());
}

BenchDirs WriteBenchSet(const std::string& root, const BenchSetSize& size,
                        const BenchConfig& config, std::uint64_t seed) {
  BenchDirs dirs;
  dirs.program_dir = root + "/kelvan/";
  dirs.host_dir = root + "/xp";
  dirs.message_path = dirs.host_dir + "/ECHO.MSG";
  dirs.message_text = Message();
  MakeDir(root);
  MakeDir(dirs.program_dir);
  MakeDir(dirs.host_dir);

  Words words(seed);
  WriteFile(dirs.program_dir + "KELVAN.TAG", Taglines(size.taglines, words));
  WriteFile(dirs.program_dir + "KELVAN.ORG", Origins(size.origins, words));
  WriteFile(dirs.program_dir + "KELVAN.SIG", Signatures(size.signature_blocks, words));
  WriteFile(dirs.program_dir + "KELVAN.MAK", Macros());
  WriteBenchConfig(dirs, config);
  std::string box;
  AddLine(box, "Boxname=2:2457/400");
  AddLine(box, "Pointname=12");
  AddLine(box, "Username=Hans M\x81ller");
  WriteFile(dirs.host_dir + "/POINT.BFG", box);
  ResetMessage(dirs);
  return dirs;
}

}  // namespace kvn::bench

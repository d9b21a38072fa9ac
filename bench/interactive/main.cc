// Interactive speed of kelvan in a pseudo-terminal.
//
//   interactive_bench [--kelvan PATH]... [--runs N] [--keys N] [--dir DIR] [--sizes N,...]
//
// For each size N (default 10,000, 100,000 and 1,000,000): N taglines, N origins and N/10
// signature blocks, measured turn about with the same runs on one-line files:
// 1. FastRun (FastRunEM = Yes) on an echomail, for SortEntries No and Yes: the wall time
//    from start to exit and the peak resident memory, as medians of N runs with the
//    quartiles of the per-round differences. Goals for 100,000: at most 30 ms more, and no
//    more extra memory than the list files hold.
// 2. The dialog (FastRunEM = No, no shuffling): the time until the first screen stands.
//    Goals: 100,000 at most 30 ms more than one-line files; 1,000,000 under 300 ms.
// 3. Moving through the lists of the open dialog: what the terminal receives for one
//    Down, and how long after the key the last byte came, in the signature list (the
//    preview follows) and in the tagline list, within the visible rows and while
//    scrolling (goal: within 1 ms); and each key typed into the find field of the tagline
//    list, for a text found soon and for one that no entry holds (goal: within 5 ms).
//
// Everything is generated below DIR (/dev/shm, else /tmp) and removed again. PATH
// defaults to the kelvan beside this program; several --kelvan (say, before and after a
// change) are measured side by side. --keys 0 leaves out the keys.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.h"
#include "memory_latency.h"
#include "pty_session.h"

namespace kvn::bench {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr double kExtraGoalMs = 30.0;       // FastRun and first screen, 100,000 entries
constexpr double kFirstScreenGoalMs = 300;  // 1,000,000 entries
constexpr double kDownGoalMs = 1.0;
constexpr double kSearchGoalMs = 5.0;  // each key of the list search
constexpr int kGoalSize = 100000;
constexpr int kMillion = 1000000;
// Longer than the application's idle wait (50 ms): a redraw of the idle pass that follows
// a key is counted with that key.
constexpr int kQuietMs = 150;
// The tagline list of an echomail shows this many rows.
constexpr int kTagListRows = 6;

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kTab = "\t";
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kOpenSearch = "/";
constexpr std::string_view kBackspace = "\x7f";

struct Options {
  std::vector<std::string> kelvans;
  int runs = 11;
  int keys = 20;
  std::vector<int> sizes = {10000, kGoalSize, kMillion};
  // In memory when possible: the message writer's fsync then costs the same nothing in
  // both runs instead of the disk's ups and downs; the difference stays what kelvan adds.
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
};

double Ms(BenchClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The value at fraction `q` (0..1) of the sorted values, between neighbours.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

double Median(const std::vector<double>& v) {
  return Quantile(v, 0.5);
}

// "12.3 (11.0–14.1)": the median and the quartiles.
std::string Spread(const std::vector<double>& v, const char* format = "%.1f") {
  char a[32], b[32], c[32];
  std::snprintf(a, sizeof a, format, Median(v));
  std::snprintf(b, sizeof b, format, Quantile(v, 0.25));
  std::snprintf(c, sizeof c, format, Quantile(v, 0.75));
  return std::string(a) + " (" + b + "\u2013" + c + ")";
}

const char* Verdict(bool met) {
  return met ? "erreicht" : "VERFEHLT";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Kelvan {
 public:
  Kelvan(std::string path, std::string home) : path_(std::move(path)), home_(std::move(home)) {}

  const std::string& path() const { return path_; }

  PtySession Start(const BenchDirs& dirs) const {
    const std::vector<std::string> env = {"KELVAN_DIR=" + dirs.program_dir, "HOME=" + home_,
                                          "XP=" + dirs.host_dir, "TERM=xterm-256color",
                                          "LC_ALL=C.UTF-8"};
    return PtySession({path_, dirs.message_path}, env, kColumns, kRows);
  }

 private:
  std::string path_;
  std::string home_;
};

struct Measured {
  double ms = 0;
  double rss_mib = 0;
};

// One fast run from start to exit; throws when the message was not finished.
Measured TimeFastRun(const Kelvan& kelvan, const BenchDirs& dirs) {
  ResetMessage(dirs);
  const BenchClock::time_point start = BenchClock::now();
  PtySession session = kelvan.Start(dirs);
  const int code = session.Wait();
  const double ms = Ms(BenchClock::now() - start);
  const std::string message = ReadFile(dirs.message_path);
  if (code != 0 || message.rfind("$KVN-EM", 0) == 0 ||
      !std::filesystem::exists(dirs.host_dir + "/ORIGIN.KVN")) {
    throw std::runtime_error("kelvan hat die Nachricht nicht geschrieben (Exitcode " +
                             std::to_string(code) + ")");
  }
  return {ms, static_cast<double>(session.peak_rss_kib()) / 1024.0};
}

// The dialog up to its first screen, then Esc; the time from start to the last byte of
// the first screen.
Measured TimeFirstScreen(const Kelvan& kelvan, const BenchDirs& dirs) {
  ResetMessage(dirs);
  const BenchClock::time_point start = BenchClock::now();
  PtySession session = kelvan.Start(dirs);
  const PtyOutput first = session.ReadUntilQuiet(500);
  if (first.ended || first.bytes == 0) throw std::runtime_error("kelvan zeigt keinen Dialog");
  session.Send(kEsc);
  if (session.Wait() != 0) throw std::runtime_error("Abbruch mit Esc ist fehlgeschlagen");
  return {Ms(first.last_byte - start), static_cast<double>(session.peak_rss_kib()) / 1024.0};
}

struct Pair {
  std::vector<double> big, small, extra;

  void Add(double b, double s) {
    big.push_back(b);
    small.push_back(s);
    extra.push_back(b - s);
  }
};

struct Pairs {
  Pair ms, rss;
};

// Each kelvan takes its turn in every round, big and one-line files alike, so that all
// meet the same load of the machine. Round 0 warms the page cache and the programs' pages
// and is not counted.
template <typename Measure>
std::vector<Pairs> TurnAbout(const std::vector<Kelvan>& kelvans, const BenchDirs& big,
                             const BenchDirs& small, int runs, Measure measure) {
  std::vector<Pairs> pairs(kelvans.size());
  for (int round = 0; round <= runs; ++round) {
    for (std::size_t k = 0; k < kelvans.size(); ++k) {
      const Measured b = measure(kelvans[k], big);
      const Measured s = measure(kelvans[k], small);
      if (round == 0) continue;
      pairs[k].ms.Add(b.ms, s.ms);
      pairs[k].rss.Add(b.rss_mib, s.rss_mib);
    }
  }
  return pairs;
}

std::string Label(const std::vector<Kelvan>& kelvans, std::size_t k) {
  return kelvans.size() > 1 ? "  " + kelvans[k].path() : "";
}

struct BenchSet {
  int size = 0;
  BenchDirs dirs;
  double list_mib = 0;  // the tagline, origin and signature files together
};

void FastRunFigures(const std::vector<Kelvan>& kelvans, const BenchSet& set, const BenchDirs& small,
                    const Options& options) {
  const bool goal = set.size == kGoalSize;
  for (bool sort : {false, true}) {
    const BenchConfig config{.fast_run = true, .sort_entries = sort, .shuffle = true};
    WriteBenchConfig(set.dirs, config);
    WriteBenchConfig(small, config);
    const std::vector<Pairs> pairs = TurnAbout(kelvans, set.dirs, small, options.runs, TimeFastRun);
    for (std::size_t k = 0; k < kelvans.size(); ++k) {
      const Pairs& p = pairs[k];
      std::printf("  FastRun, SortEntries %-3s  %8.1f ms, einzeilig %6.1f ms, mehr: %s ms",
                  sort ? "Yes" : "No", Median(p.ms.big), Median(p.ms.small),
                  Spread(p.ms.extra).c_str());
      if (goal)
        std::printf("  (Ziel <= %.0f ms: %s)", kExtraGoalMs,
                    Verdict(Median(p.ms.extra) <= kExtraGoalMs));
      std::printf("%s\n", Label(kelvans, k).c_str());
      std::printf("    Spitzen-RSS %7.1f MiB, einzeilig %5.1f MiB, mehr: %s MiB", Median(p.rss.big),
                  Median(p.rss.small), Spread(p.rss.extra).c_str());
      if (goal)
        std::printf("  (Ziel <= %.1f MiB, die Listendateien: %s)", set.list_mib,
                    Verdict(Median(p.rss.extra) <= set.list_mib));
      std::printf("\n");
    }
  }
}

void FirstScreenFigures(const std::vector<Kelvan>& kelvans, const BenchSet& set,
                        const BenchDirs& small, const Options& options) {
  const BenchConfig config{.fast_run = false, .sort_entries = false, .shuffle = false};
  WriteBenchConfig(set.dirs, config);
  WriteBenchConfig(small, config);
  const std::vector<Pairs> pairs =
      TurnAbout(kelvans, set.dirs, small, options.runs, TimeFirstScreen);
  for (std::size_t k = 0; k < kelvans.size(); ++k) {
    const Pairs& p = pairs[k];
    std::printf("  Dialog, erstes Bild %s ms, einzeilig %.1f ms, mehr: %s ms",
                Spread(p.ms.big).c_str(), Median(p.ms.small), Spread(p.ms.extra).c_str());
    if (set.size == kGoalSize)
      std::printf("  (Ziel <= %.0f ms mehr: %s)", kExtraGoalMs,
                  Verdict(Median(p.ms.extra) <= kExtraGoalMs));
    if (set.size == kMillion)
      std::printf("  (Ziel < %.0f ms: %s)", kFirstScreenGoalMs,
                  Verdict(Median(p.ms.big) < kFirstScreenGoalMs));
    std::printf("%s\n    Spitzen-RSS %.1f MiB, mehr: %s MiB\n", Label(kelvans, k).c_str(),
                Median(p.rss.big), Spread(p.rss.extra).c_str());
  }
}

struct KeyFigures {
  explicit KeyFigures(double goal, bool each = false) : goal_ms(goal), every_key(each) {}

  std::vector<double> bytes;
  std::vector<double> ms;
  double goal_ms;
  bool every_key;  // the goal holds for each key, not for the median

  void Print(const std::string& what) const {
    const double worst = *std::max_element(ms.begin(), ms.end());
    std::printf(
        "    %-36s Bytes je Taste %s;  letztes Byte nach %s ms, max %.2f ms  (Ziel %s <= %.0f "
        "ms: %s)\n",
        what.c_str(), Spread(bytes, "%.0f").c_str(), Spread(ms, "%.2f").c_str(), worst,
        every_key ? "jede Taste" : "Median", goal_ms,
        Verdict((every_key ? worst : Median(ms)) <= goal_ms));
  }
};

// One key: what the terminal receives until it is quiet again, and when its last byte
// came; into `figures` when given.
void TypeKey(PtySession& session, std::string_view key, KeyFigures* figures) {
  // Taken before the key goes out: a quick answer may be complete before Send returns.
  const BenchClock::time_point sent = BenchClock::now();
  session.Send(key);
  const PtyOutput out = session.ReadUntilQuiet(kQuietMs);
  if (figures == nullptr) return;
  figures->bytes.push_back(static_cast<double>(out.bytes));
  figures->ms.push_back(out.bytes > 0 ? Ms(out.last_byte - sent) : 0.0);
}

void PressDown(PtySession& session, KeyFigures* figures) {
  TypeKey(session, kDown, figures);
}

std::string Count(int n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

void KeyFiguresOf(const Kelvan& kelvan, const BenchSet& set, const Options& options) {
  const BenchDirs& dirs = set.dirs;
  WriteBenchConfig(dirs, {.fast_run = false, .sort_entries = false, .shuffle = false});
  ResetMessage(dirs);
  PtySession session = kelvan.Start(dirs);
  const PtyOutput first = session.ReadUntilQuiet(500);
  if (first.ended || first.bytes == 0) throw std::runtime_error("kelvan zeigt keinen Dialog");
  std::printf("  Down im Dialog (%s):\n", kelvan.path().c_str());

  // The signature list has the focus first; every block shows its own preview.
  KeyFigures signatures(kDownGoalMs);
  for (int i = 0; i < options.keys; ++i) PressDown(session, &signatures);
  signatures.Print("Signaturliste (" + Count(set.size / 10) + "):");

  session.Send(kTab);
  session.ReadUntilQuiet(kQuietMs);
  KeyFigures within(kDownGoalMs);
  for (int i = 0; i < options.keys; ++i) {
    PressDown(session, &within);
    session.Send(kUp);
    session.ReadUntilQuiet(kQuietMs);
  }
  within.Print("Taglineliste (" + Count(set.size) + "):");
  for (int i = 1; i < kTagListRows; ++i) PressDown(session, nullptr);
  KeyFigures scrolling(kDownGoalMs);
  for (int i = 0; i < options.keys; ++i) PressDown(session, &scrolling);
  scrolling.Print("Taglineliste, blaetternd:");

  // The find field over the tagline list: "stern" is found after a few entries; no
  // tagline holds an "x" or a "q", so each of them, typed after a Backspace emptied the
  // field, searches the whole list.
  KeyFigures found(kSearchGoalMs, true);
  session.Send(kOpenSearch);
  session.ReadUntilQuiet(kQuietMs);
  for (char c : std::string_view("stern")) TypeKey(session, std::string(1, c), &found);
  found.Print("Suche, gefunden (\"stern\"):");
  session.Send(kEsc);
  session.ReadUntilQuiet(kQuietMs);
  KeyFigures missing(kSearchGoalMs, true);
  session.Send(kOpenSearch);
  session.ReadUntilQuiet(kQuietMs);
  for (int i = 0; i < options.keys; ++i) {
    TypeKey(session, i % 2 == 0 ? "x" : "q", &missing);
    TypeKey(session, kBackspace, nullptr);
  }
  missing.Print("Suche, ganze Liste ohne Treffer:");
  session.Send(kEsc);
  session.ReadUntilQuiet(kQuietMs);

  session.Send(kEsc);
  if (session.Wait() != 0 || ReadFile(dirs.message_path) != dirs.message_text) {
    throw std::runtime_error("Abbruch mit Esc hat die Nachricht veraendert");
  }
}

std::vector<int> ParseSizes(const std::string& text) {
  std::vector<int> sizes;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const int n = std::atoi(text.substr(from, comma - from).c_str());
    if (n < 10) throw std::runtime_error("--sizes: Zahlen ab 10, durch Kommas getrennt");
    sizes.push_back(n);
    from = comma + 1;
  }
  return sizes;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--kelvan" && has_value) {
      options.kelvans.push_back(argv[++i]);
    } else if (arg == "--runs" && has_value) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--dir" && has_value) {
      options.base = argv[++i];
    } else if (arg == "--keys" && has_value) {
      options.keys = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--sizes" && has_value) {
      options.sizes = ParseSizes(argv[++i]);
    } else {
      throw std::runtime_error(
          "Aufruf: interactive_bench [--kelvan PFAD] [--runs N] [--keys N] [--dir DIR] "
          "[--sizes N,...]");
    }
  }
  if (options.kelvans.empty()) {
    options.kelvans.push_back(std::filesystem::canonical("/proc/self/exe").parent_path() /
                              "kelvan");
  }
  for (std::string& kelvan : options.kelvans) {
    kelvan = std::filesystem::absolute(kelvan);
    if (access(kelvan.c_str(), X_OK) != 0) throw std::runtime_error("fehlt: " + kelvan);
  }
  return options;
}

class TempDir {
 public:
  explicit TempDir(const std::string& base) {
    std::string pattern = base + "/kvn-interactive.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

double FileMib(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

int Run(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  TempDir tmp(options.base);
  std::filesystem::create_directory(tmp.path() + "/home");
  std::vector<Kelvan> kelvans;
  for (const std::string& path : options.kelvans) kelvans.emplace_back(path, tmp.path() + "/home");
  const BenchConfig config;
  const BenchDirs small = WriteBenchSet(tmp.path() + "/small", kOneLineSet, config, 1);

  std::printf(
      "Interaktiver Modus: %s im Pseudoterminal %dx%d, Dateien in %s; je Groesse N: N "
      "Taglines,\nN Origins, N/10 Signaturbloecke gegen einzeilige Dateien, abwechselnd; "
      "Median von %d Laeufen,\nin Klammern die Quartile.\n",
      options.kelvans[0].c_str(), kColumns, kRows, options.base.c_str(), options.runs);
  constexpr std::size_t kLatencyBytes = 8 << 20;  // about the size of one list in memory
  std::printf("Zufaelliger Speicherzugriff auf 8 MiB vorher: %.0f ns\n",
              RandomReadNs(kLatencyBytes));
  for (int size : options.sizes) {
    BenchSet set;
    set.size = size;
    set.dirs = WriteBenchSet(tmp.path() + "/n" + std::to_string(size),
                             {size, size, std::max(1, size / 10)}, config, 1);
    // A child's peak memory counts the pages it shared with this process before its exec,
    // so the generator's memory goes back first; the rest is the same for both runs.
    malloc_trim(0);
    for (const char* name : {"KELVAN.TAG", "KELVAN.ORG", "KELVAN.SIG"})
      set.list_mib += FileMib(set.dirs.program_dir + name);
    std::printf("\nN = %s (Listendateien %.1f MiB):\n", Count(size).c_str(), set.list_mib);
    FastRunFigures(kelvans, set, small, options);
    FirstScreenFigures(kelvans, set, small, options);
    if (options.keys > 0) {
      for (const Kelvan& kelvan : kelvans) KeyFiguresOf(kelvan, set, options);
    }
    std::error_code ignored;
    std::filesystem::remove_all(tmp.path() + "/n" + std::to_string(size), ignored);
  }
  std::printf("\nZufaelliger Speicherzugriff auf 8 MiB nachher: %.0f ns\n",
              RandomReadNs(kLatencyBytes));
  return 0;
}

}  // namespace

}  // namespace kvn::bench

int main(int argc, char** argv) {
  try {
    return kvn::bench::Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "interactive_bench: %s\n", e.what());
    return 2;
  }
}

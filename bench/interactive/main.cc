// Interactive speed of kelvan in a pseudo-terminal.
//
//   interactive_bench [--kelvan PATH]... [--runs N] [--keys N] [--dir DIR]
//
// 1. FastRun (FastRunEM = Yes) on an echomail, with 100,000 taglines, 100,000 origins and
//    10,000 signature blocks against the same run on one-line files, for SortEntries No
//    and Yes: the median wall time of N runs each (start to exit), and the difference.
//    Goal: at most 100 ms.
// 2. Moving through the lists of the open dialog (FastRunEM = No, no shuffling): what the
//    terminal receives for one Down, and how long after the key the last byte came. In
//    the signature list (the preview follows) and in the 100,000-entry tagline list,
//    within the visible rows and while scrolling.
//
// Everything is generated below DIR (/dev/shm, else /tmp) and removed again. PATH
// defaults to the kelvan beside this program; several --kelvan (say, before and after a
// change) are measured side by side. --keys 0 measures FastRun only.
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
constexpr double kGoalMs = 100.0;
// Longer than the application's idle wait (50 ms): a redraw of the idle pass that follows
// a key is counted with that key.
constexpr int kQuietMs = 150;
// The tagline list of an echomail shows this many rows.
constexpr int kTagListRows = 6;

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kTab = "\t";
constexpr std::string_view kEsc = "\x1b";

struct Options {
  std::vector<std::string> kelvans;
  int runs = 11;
  int keys = 20;
  // In memory when possible: the message writer's fsync then costs the same nothing in
  // both runs instead of the disk's ups and downs; the difference stays what kelvan adds.
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
};

double Ms(BenchClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

// One fast run from start to exit, in ms; throws when the message was not finished.
double TimeFastRun(const Kelvan& kelvan, const BenchDirs& dirs) {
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
  return ms;
}

// Every kelvan takes its turn in every round, big and one-line files alike, so that all
// meet the same load of the machine.
void FastRunFigures(const std::vector<Kelvan>& kelvans, const BenchDirs& big,
                    const BenchDirs& small, const Options& options) {
  for (bool sort : {false, true}) {
    const BenchConfig config{.fast_run = true, .sort_entries = sort, .shuffle = true};
    WriteBenchConfig(big, config);
    WriteBenchConfig(small, config);
    std::vector<std::vector<double>> big_ms(kelvans.size());
    std::vector<std::vector<double>> small_ms(kelvans.size());
    // Round 0 warms the page cache and the programs' pages and is not counted.
    for (int round = 0; round <= options.runs; ++round) {
      for (std::size_t k = 0; k < kelvans.size(); ++k) {
        const double b = TimeFastRun(kelvans[k], big);
        const double s = TimeFastRun(kelvans[k], small);
        if (round == 0) continue;
        big_ms[k].push_back(b);
        small_ms[k].push_back(s);
      }
    }
    for (std::size_t k = 0; k < kelvans.size(); ++k) {
      const double b = Median(big_ms[k]);
      const double s = Median(small_ms[k]);
      std::printf(
          "FastRun, SortEntries %-3s  grosse Dateien %7.1f ms  einzeilige %6.1f ms  "
          "Differenz %6.1f ms  (Ziel <= %.0f ms: %s)%s%s\n",
          sort ? "Yes" : "No", b, s, b - s, kGoalMs, b - s <= kGoalMs ? "erreicht" : "VERFEHLT",
          kelvans.size() > 1 ? "  " : "", kelvans.size() > 1 ? kelvans[k].path().c_str() : "");
    }
  }
}

struct KeyFigures {
  std::vector<double> bytes;
  std::vector<double> ms;

  void Print(const char* what) const {
    std::printf(
        "  %-44s Bytes je Taste: Median %6.0f, min %6.0f, max %6.0f;  "
        "Zeit bis zum letzten Byte: Median %5.2f ms, max %5.2f ms\n",
        what, Median(bytes), *std::min_element(bytes.begin(), bytes.end()),
        *std::max_element(bytes.begin(), bytes.end()), Median(ms),
        *std::max_element(ms.begin(), ms.end()));
  }
};

// One Down: what the terminal receives until it is quiet again, and when its last byte
// came; into `figures` when given.
void PressDown(PtySession& session, KeyFigures* figures) {
  session.Send(kDown);
  const BenchClock::time_point sent = BenchClock::now();
  const PtyOutput out = session.ReadUntilQuiet(kQuietMs);
  if (figures == nullptr) return;
  figures->bytes.push_back(static_cast<double>(out.bytes));
  figures->ms.push_back(out.bytes > 0 ? Ms(out.last_byte - sent) : 0.0);
}

void KeyFiguresOf(const Kelvan& kelvan, const BenchDirs& big, const Options& options) {
  WriteBenchConfig(big, {.fast_run = false, .sort_entries = false, .shuffle = false});
  ResetMessage(big);
  const BenchClock::time_point start = BenchClock::now();
  PtySession session = kelvan.Start(big);
  const PtyOutput first = session.ReadUntilQuiet(500);
  if (first.ended || first.bytes == 0) throw std::runtime_error("kelvan zeigt keinen Dialog");
  std::printf("Dialog mit grossen Dateien (%s): erstes Bild nach %.1f ms, %zu Bytes; Down:\n",
              kelvan.path().c_str(), Ms(first.last_byte - start), first.bytes);

  // The signature list has the focus first; every block shows its own preview.
  KeyFigures signatures;
  for (int i = 0; i < options.keys; ++i) PressDown(session, &signatures);
  signatures.Print("Signaturliste (10.000), Preview folgt:");

  session.Send(kTab);
  session.ReadUntilQuiet(kQuietMs);
  KeyFigures within;
  for (int i = 0; i < options.keys; ++i) {
    PressDown(session, &within);
    session.Send(kUp);
    session.ReadUntilQuiet(kQuietMs);
  }
  within.Print("Taglineliste (100.000), ohne Blaettern:");
  for (int i = 1; i < kTagListRows; ++i) PressDown(session, nullptr);
  KeyFigures scrolling;
  for (int i = 0; i < options.keys; ++i) PressDown(session, &scrolling);
  scrolling.Print("Taglineliste (100.000), mit Blaettern:");

  session.Send(kEsc);
  if (session.Wait() != 0 || ReadFile(big.message_path) != big.message_text) {
    throw std::runtime_error("Abbruch mit Esc hat die Nachricht veraendert");
  }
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
    } else {
      throw std::runtime_error(
          "Aufruf: interactive_bench [--kelvan PFAD] [--runs N] [--keys N] [--dir DIR]");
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

int Run(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  TempDir tmp(options.base);
  std::filesystem::create_directory(tmp.path() + "/home");
  std::vector<Kelvan> kelvans;
  for (const std::string& path : options.kelvans) kelvans.emplace_back(path, tmp.path() + "/home");
  const BenchConfig config;
  const BenchDirs big = WriteBenchSet(tmp.path() + "/big", BenchSetSize{}, config, 1);
  const BenchDirs small = WriteBenchSet(tmp.path() + "/small", kOneLineSet, config, 1);

  std::printf(
      "Interaktiver Modus: %s im Pseudoterminal %dx%d; 100.000 Taglines, 100.000 Origins,\n"
      "10.000 Signaturbloecke gegen einzeilige Dateien in %s; Median von %d Laeufen.\n",
      options.kelvans[0].c_str(), kColumns, kRows, options.base.c_str(), options.runs);
  constexpr std::size_t kLatencyBytes = 8 << 20;  // about the size of one list in memory
  std::printf("Zufaelliger Speicherzugriff auf 8 MiB vorher: %.0f ns\n",
              RandomReadNs(kLatencyBytes));
  FastRunFigures(kelvans, big, small, options);
  std::printf("Zufaelliger Speicherzugriff auf 8 MiB nachher: %.0f ns\n",
              RandomReadNs(kLatencyBytes));
  if (options.keys > 0) {
    for (const Kelvan& kelvan : kelvans) KeyFiguresOf(kelvan, big, options);
  }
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

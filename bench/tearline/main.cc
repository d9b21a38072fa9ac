// Speed of the tearline mode (kelvan PUFFER /TL) on generated poll buffers.
//
//   tearline_bench --kelvan PATH --gen PATH --perl-script PATH [--runs N] [--scale X]
//                  [--dir DIR]
//
// 1. Against a durable replacement of the same buffer by the usual tools, which is the
//    least any safe rewrite must do: `cp PUFFER .PUFFER.new`, `sync .PUFFER.new`,
//    `mv .PUFFER.new PUFFER`, `sync .` (the folder). The two take turns, each on a fresh
//    copy of the buffer that is on disk and in the page cache; the factor is kelvan's
//    time over the replacement's, as the median of N pairs (3 N below 200 MiB) with
//    their spread. Buffers of 12,000, 120,000 and 1.2 million mails (goal: at most 1.0
//    from 120,000 on) and single mails of 1, 50, 200 and 500 MiB (goal: at most 0.9 from
//    200 MiB on), with kelvan's peak resident memory (goal: flat, at most 6 MiB).
// 2. The CPU time (user + system) of kelvan against a plain Perl script that stamps the
//    same buffer (bench/stamp.pl), turn about on the 120,000-mail buffer. Goal: at most
//    0.1. Before that the two are shown to write the same bytes (one-line tearline file).
//    Beside it the CPU time of the durable replacement itself: the kernel's part that
//    any rewrite through the page cache pays too.
//
// Everything is generated below DIR (default /tmp; it must be a disk, not memory) and
// removed again. --scale multiplies the sizes (0.1 for a quick look).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Today's 5.5 MiB with a little room: the window and the write buffer, whatever the size.
constexpr double kRssGoalMiB = 6.0;
constexpr std::uintmax_t kManyPairsBelow = 200 << 20;

struct Options {
  std::string kelvan;
  std::string gen;
  std::string perl_script;
  int runs = 9;
  double scale = 1.0;
  std::string base = "/tmp";
};

// One program run: wall time, CPU time of the process, its peak resident memory.
struct Spent {
  double seconds = 0;
  double cpu = 0;
  long rss_kib = 0;
  std::string out;
};

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

// Runs `argv` in `cwd` with `env` added, stdout captured to a file; the run must end with 0.
Spent Run(const std::vector<std::string>& argv, const std::string& cwd,
          const std::vector<std::string>& env = {}) {
  const std::string out_path = cwd + "/.bench-out";
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || dup2(out, 1) < 0) _exit(126);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Fail("wait4");
  Spent s;
  s.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto secs = [](const timeval& tv) {
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
  };
  s.cpu = secs(usage.ru_utime) + secs(usage.ru_stime);
  s.rss_kib = usage.ru_maxrss;
  std::ifstream in(out_path, std::ios::binary);
  s.out.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(out_path);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(argv[0] + " ist fehlgeschlagen");
  return s;
}

struct Figures {
  double median = 0;
  double low = 0;
  double high = 0;
};

Figures Spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

class Bench {
 public:
  explicit Bench(Options o) : o_(std::move(o)) {
    char pattern[] = "kvn-tearline-bench.XXXXXX";
    const std::string templ = o_.base + "/" + pattern;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) Fail("mkdtemp in " + o_.base);
    dir_ = name.data();
    work_ = dir_ + "/work";
    fs::create_directories(work_);
    fs::create_directories(dir_ + "/kelvan");
    fs::create_directories(dir_ + "/one");
    Run({o_.gen, "tearlines", dir_ + "/kelvan/KELVAN.TEA", "1000"}, dir_);
    std::ofstream(dir_ + "/one/KELVAN.TEA", std::ios::binary) << "Hello\r\n";
  }
  ~Bench() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  void Header() const {
    std::printf(
        "Tearlinemodul: kelvan PUFFER /TL gegen dauerhaftes Ersetzen (cp, sync der Kopie, mv,\n"
        "sync des Ordners), abwechselnd, Median der Paare (Spanne in Klammern).\n\n");
    std::printf("%-24s %9s %6s %11s %11s %22s %8s %9s\n", "Puffer", "Größe", "Paare", "Ersetzen",
                "kelvan", "Faktor (Spanne)", "Ziel", "RSS");
  }

  void Replacement(const std::string& name, const std::string& kind, double count,
                   std::optional<double> goal) {
    const std::string source = Generate(kind, count);
    // Short runs meet the machine's ups and downs more; they get more pairs, which cost little.
    const int pairs = fs::file_size(source) < kManyPairsBelow ? 3 * o_.runs : o_.runs;
    std::vector<double> copy, kelvan, factor;
    long rss = 0;
    for (int i = 0; i < pairs; ++i) {
      // Turn about, and each side first in every other pair.
      double c = 0, k = 0;
      for (int side = 0; side < 2; ++side) {
        if ((side == 0) == (i % 2 == 0)) {
          c = TimeReplacement(source).seconds;
        } else {
          const Spent s = TimeKelvan(source);
          k = s.seconds;
          rss = std::max(rss, s.rss_kib);
        }
      }
      copy.push_back(c);
      kelvan.push_back(k);
      factor.push_back(k / c);
    }
    const Figures f = Spread(factor);
    const Figures c = Spread(copy);
    const Figures k = Spread(kelvan);
    char range[64];
    std::snprintf(range, sizeof range, "%.2f (%.2f-%.2f)", f.median, f.low, f.high);
    std::string verdict = "-";
    if (goal) {
      char g[32];
      std::snprintf(g, sizeof g, "<=%.1f %s", *goal, f.median <= *goal ? "ja" : "NEIN");
      verdict = g;
    }
    std::printf("%-24s %5.1f MiB %6d %9.3f s %9.3f s %22s %8s %5.1f MiB\n", name.c_str(),
                static_cast<double>(fs::file_size(source)) / 1048576.0, pairs, c.median, k.median,
                range, verdict.c_str(), static_cast<double>(rss) / 1024.0);
    std::fflush(stdout);
    rss_.push_back(rss);
    fs::remove(source);
  }

  void MemoryVerdict() const {
    const auto [low, high] = std::minmax_element(rss_.begin(), rss_.end());
    std::printf(
        "\nSpitzen-RSS von kelvan: %.1f bis %.1f MiB über alle Größen (Ziel: flach, höchstens "
        "%.0f MiB) %s\n",
        static_cast<double>(*low) / 1024.0, static_cast<double>(*high) / 1024.0, kRssGoalMiB,
        static_cast<double>(*high) / 1024.0 <= kRssGoalMiB ? "ja" : "NEIN");
  }

  // CPU time of kelvan against bench/stamp.pl, turn about.
  void AgainstPerl(double mails) {
    const std::string source = Generate("buffer", mails);
    SameBytes(source);
    // The durable replacement's own CPU time is the kernel's work that any rewrite
    // through the page cache pays as well: the new buffer's pages written, the old
    // buffer's freed.
    std::vector<double> kelvan, perl, replacement, factor;
    for (int i = 0; i < o_.runs; ++i) {
      for (int side = 0; side < 3; ++side) {
        switch ((side + i) % 3) {
          case 0:
            Prepare(source);
            kelvan.push_back(
                Run({o_.kelvan, "PUFFER", "/TL"}, work_, {"KELVAN_DIR=" + dir_ + "/kelvan/"}).cpu);
            break;
          case 1:
            Prepare(source);
            perl.push_back(
                Run({"perl", o_.perl_script, "PUFFER", dir_ + "/kelvan/KELVAN.TEA"}, work_).cpu);
            break;
          default:
            replacement.push_back(TimeReplacement(source).cpu);
        }
      }
    }
    for (std::size_t i = 0; i < kelvan.size(); ++i) factor.push_back(kelvan[i] / perl[i]);
    const Figures f = Spread(factor);
    const double perl_cpu = Spread(perl).median;
    const double floor_cpu = Spread(replacement).median;
    std::printf(
        "\nCPU-Zeit (user + sys) bei %.0f Mails, abwechselnd, Median von %d Runden:\n"
        "  Perl (bench/stamp.pl) %.3f s, kelvan %.3f s, Faktor %.3f (%.3f-%.3f), Ziel <=0.1 %s\n"
        "  dauerhaftes Ersetzen allein (cp, sync, mv, sync; vier Programmstarts eingeschlossen):\n"
        "  %.3f s = %.3f der Perl-Zeit, der Anteil des Kerns, den jedes Umschreiben durch den\n"
        "  Seitencache zahlt (neue Seiten schreiben, den alten Puffer löschen)\n",
        mails, o_.runs, perl_cpu, Spread(kelvan).median, f.median, f.low, f.high,
        f.median <= 0.1 ? "ja" : "NEIN", floor_cpu, floor_cpu / perl_cpu);
    fs::remove(source);
  }

  double Scaled(double n) const { return std::max(1.0, n * o_.scale); }

 private:
  std::string Generate(const std::string& kind, double count) {
    std::string path = dir_ + "/source.pp";
    Run({o_.gen, kind, path, std::to_string(static_cast<long long>(count))}, dir_);
    return path;
  }

  // A fresh PUFFER with the content of `source`, on disk and in the page cache, as the
  // host leaves it; everything of the runs before is on disk too.
  void Prepare(const std::string& source) {
    Run({"cp", source, "PUFFER"}, work_);
    Run({"sync"}, work_);
  }

  // Wall and CPU time of the four steps together.
  Spent TimeReplacement(const std::string& source) {
    Prepare(source);
    Spent total;
    for (const std::vector<std::string>& step :
         std::vector<std::vector<std::string>>{{"cp", "PUFFER", ".PUFFER.new"},
                                               {"sync", ".PUFFER.new"},
                                               {"mv", ".PUFFER.new", "PUFFER"},
                                               {"sync", "."}}) {
      const Spent s = Run(step, work_);
      total.seconds += s.seconds;
      total.cpu += s.cpu;
    }
    return total;
  }

  Spent TimeKelvan(const std::string& source) {
    Prepare(source);
    Spent s = Run({o_.kelvan, "PUFFER", "/TL"}, work_, {"KELVAN_DIR=" + dir_ + "/kelvan/"});
    if (s.out.find("Mails bearbeitet:") == std::string::npos)
      Fail("kelvan hat den Puffer nicht bearbeitet: " + s.out);
    return s;
  }

  // With one tearline there is nothing random left: kelvan and the script must agree.
  void SameBytes(const std::string& source) {
    fs::copy_file(source, work_ + "/A", fs::copy_options::overwrite_existing);
    fs::copy_file(source, work_ + "/B", fs::copy_options::overwrite_existing);
    Run({o_.kelvan, "A", "/TL"}, work_, {"KELVAN_DIR=" + dir_ + "/one/"});
    Run({"perl", o_.perl_script, "B", dir_ + "/one/KELVAN.TEA"}, work_);
    const auto read = [](const std::string& p) {
      std::ifstream in(p, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    if (read(work_ + "/A") != read(work_ + "/B"))
      Fail("kelvan und bench/stamp.pl schreiben verschiedene Puffer");
    fs::remove(work_ + "/A");
    fs::remove(work_ + "/B");
  }

  Options o_;
  std::string dir_;
  std::string work_;
  std::vector<long> rss_;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--kelvan")
      o.kelvan = value;
    else if (key == "--gen")
      o.gen = value;
    else if (key == "--perl-script")
      o.perl_script = value;
    else if (key == "--runs")
      o.runs = std::max(1, std::atoi(value.c_str()));
    else if (key == "--scale")
      o.scale = std::atof(value.c_str());
    else if (key == "--dir")
      o.base = value;
    else
      Fail("unbekannte Option " + key);
  }
  if (o.kelvan.empty() || o.gen.empty() || o.perl_script.empty())
    Fail(
        "Aufruf: tearline_bench --kelvan PFAD --gen PFAD --perl-script PFAD [--runs N] "
        "[--scale X] [--dir DIR]");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Bench bench(Parse(argc, argv));
    bench.Header();
    constexpr double kMiB = 1048576.0;
    bench.Replacement("12.000 Mails", "buffer", bench.Scaled(12000), std::nullopt);
    bench.Replacement("120.000 Mails", "buffer", bench.Scaled(120000), 1.0);
    bench.Replacement("1,2 Mio. Mails", "buffer", bench.Scaled(1200000), 1.0);
    bench.Replacement("eine Mail von 1 MiB", "single", bench.Scaled(1 * kMiB), std::nullopt);
    bench.Replacement("eine Mail von 50 MiB", "single", bench.Scaled(50 * kMiB), std::nullopt);
    bench.Replacement("eine Mail von 200 MiB", "single", bench.Scaled(200 * kMiB), 0.9);
    bench.Replacement("eine Mail von 500 MiB", "single", bench.Scaled(500 * kMiB), 0.9);
    bench.MemoryVerdict();
    bench.AgainstPerl(bench.Scaled(120000));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tearline_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

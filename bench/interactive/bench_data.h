// The files of one interactive benchmark run: a program directory with KELVAN.INI,
// KELVAN.TAG, KELVAN.ORG, KELVAN.SIG and KELVAN.MAK, and a host directory with a box file
// and the echomail message. All files are CP437 with CR LF, as the host and its users
// write them; the same seed gives the same files.
#pragma once

#include <cstdint>
#include <string>

namespace kvn::bench {

struct BenchSetSize {
  int taglines = 100000;
  int origins = 100000;
  int signature_blocks = 10000;
};

// One line per file (one block of one line for the signature file).
inline constexpr BenchSetSize kOneLineSet{1, 1, 1};

struct BenchConfig {
  bool fast_run = true;       // FastRunEM
  bool sort_entries = false;  // SortEntries
  bool shuffle = true;        // ShuffleEMSig, ShuffleTag, ShuffleOrg
};

struct BenchDirs {
  std::string program_dir;   // KELVAN_DIR, with its trailing "/"
  std::string host_dir;      // XP
  std::string message_path;  // the message file the host hands over
  std::string message_text;  // its content, to put back before every run
};

// Creates `root`/kelvan and `root`/xp (the directories must not exist yet) and writes
// every file; throws std::runtime_error when a file cannot be written.
BenchDirs WriteBenchSet(const std::string& root, const BenchSetSize& size,
                        const BenchConfig& config, std::uint64_t seed);

// Rewrites KELVAN.INI of `dirs` for `config`.
void WriteBenchConfig(const BenchDirs& dirs, const BenchConfig& config);

// Puts the message back as the host wrote it (a fast run has finished it).
void ResetMessage(const BenchDirs& dirs);

}  // namespace kvn::bench

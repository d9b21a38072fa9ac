// Runs a fuzz target over every file of the folders or files it is given, once each,
// so that the ordinary test build (any compiler, no libFuzzer) keeps every target
// building and every input of its corpus passing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunOne(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(arg);
    }
    for (const auto& file : files) {
      RunOne(file);
      ++count;
    }
  }
  // The empty input always runs too, as libFuzzer gives it: a valid pointer, no bytes.
  static const std::uint8_t kNoBytes[1] = {};
  LLVMFuzzerTestOneInput(kNoBytes, 0);
  std::printf("%zu inputs replayed\n", count);
  return 0;
}

// Everything a run writes to its console, for the file-level targets.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kvn::fuzz {

class ConsoleCapture {
 public:
  ConsoleCapture() : file_(open_memstream(&data_, &size_)) {}
  ~ConsoleCapture() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::FILE* file() const { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace kvn::fuzz

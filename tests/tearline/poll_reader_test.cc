// The window over the poll buffer answers as if the whole buffer were in memory, for any
// window size and any order of questions the rewrite asks.
#include "tearline/poll_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <exception>
#include <random>

#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

TEST(PollReaderTest, AnswersLikeTheWholeTextAcrossWindowEnds) {
  std::mt19937 gen(7);
  // Tab, NUL and the bytes around Ctrl-Z are control bytes as well, but end no line.
  const std::string alphabet("ab-\r\n\x1A KVN\t\x19\x1B\0", 14);
  std::string text;
  for (int i = 0; i < 3000; ++i) text.push_back(alphabet[gen() % alphabet.size()]);
  const std::string_view whole(text);

  for (std::size_t window : {16, 19, 64, 1000}) {
    SCOPED_TRACE("window " + std::to_string(window));
    StringSource source(text);
    PollReader in(source, window);
    for (int round = 0; round < 400; ++round) {
      const std::uint64_t from = gen() % text.size();
      const std::uint64_t to = from + gen() % (text.size() - from + 1);
      const bool ctrl_z = gen() % 2 == 0;

      std::uint64_t end = from;
      while (end < to && whole[end] != '\r' && whole[end] != '\n' &&
             !(ctrl_z && whole[end] == '\x1A'))
        ++end;
      ASSERT_EQ(in.FindLineEnd(from, to, ctrl_z), end);

      const std::string needle = gen() % 2 ? "--" : "KVN";
      const bool inside = whole.substr(from, to - from).find(needle) != std::string_view::npos;
      ASSERT_EQ(in.Contains(from, to, needle), inside);

      StringSink copy;
      in.CopyTo(copy, from, to);
      ASSERT_EQ(copy.text, whole.substr(from, to - from));

      const std::size_t want = gen() % window + 1;
      const std::string_view peek = in.Peek(from, want);
      ASSERT_GE(peek.size(), std::min<std::uint64_t>(want, text.size() - from));
      ASSERT_EQ(peek, whole.substr(from, peek.size()));
    }
    EXPECT_TRUE(in.Peek(text.size()).empty());
  }
}

TEST(PollReaderTest, AFileThatEndsBeforeItsSizeIsAReadFailure) {
  // The size is taken when the rewrite starts; a buffer cut short under the rewrite must
  // not pass for a shorter buffer.
  test::TempDir dir;
  test::WriteFile(dir / "PUFFER", "EMP: /B\r\n");
  UniqueFd fd(::open((dir / "PUFFER").c_str(), O_RDONLY));
  FileSource source(fd.get(), 100, "Puffer kann nicht gelesen werden");
  PollReader in(source, 16);
  StringSink sink;
  try {
    in.CopyTo(sink, 0, 100);
    FAIL() << "no failure";
  } catch (const ReadFailure& f) {
    EXPECT_EQ(f.message,
              "Fehler: Puffer kann nicht gelesen werden (" + DosErrorText(kDosReadError) + ")");
  }
}

TEST(PollReaderTest, FailuresAreStandardExceptionsThatCarryTheirLine) {
  const auto text = [](const std::exception& e) { return std::string(e.what()); };
  EXPECT_EQ(text(ReadFailure("Fehler: a")), "Fehler: a");
  EXPECT_EQ(text(WriteFailure("Fehler: b")), "Fehler: b");
  EXPECT_EQ(text(TearlineFailure("Fehler: c")), "Fehler: c");
}

}  // namespace
}  // namespace kvn
